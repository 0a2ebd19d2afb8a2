# One helper per kind of target, so every target gets the same defines, warnings and
# precompiled headers.

set(PARV_QT_COMPONENTS Core Gui Widgets Sql Network Xml Test PrintSupport HttpServer Pdf PdfWidgets)
# What every library links; the precompiled headers are built with the same set so they fit.
set(PARV_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::Xml Qt6::PrintSupport
    Qt6::HttpServer Qt6::Pdf Qt6::PdfWidgets)

function(parv_common_settings target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_USE_QSTRINGBUILDER
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_STRICT_ITERATORS_OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(PARV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    get_target_property(_is_test ${target} PARV_IS_TEST)
    if(_is_test AND TARGET parv_pch_test AND NOT "${target}" STREQUAL "parv_pch_test")
        target_precompile_headers(${target} REUSE_FROM parv_pch_test)
    elseif(NOT _is_test AND TARGET parv_pch AND NOT "${target}" MATCHES "^parv_pch")
        target_precompile_headers(${target} REUSE_FROM parv_pch)
    endif()
endfunction()

# parv_add_library(name SOURCES ... DEPENDS ...)
function(parv_add_library name)
    cmake_parse_arguments(ARG "TEST" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    if(ARG_TEST)
        set_target_properties(${name} PROPERTIES PARV_IS_TEST TRUE)
    endif()
    # Headers are included by their folder under src/ ("platform/data/Recordset.h"); libraries
    # outside src/ (test support, tools) also offer their own folder.
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/src/" _in_src)
    if(NOT _in_src EQUAL 0)
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    parv_common_settings(${name})
endfunction()

# parv_add_test(folder [WIRED] [PREFIX name] SOURCES ... DEPENDS ... CLASSES ... [LABELS ...])
# One test program per folder; each test class is its own CTest case so they run in parallel.
# The cases are named PREFIX.Class (the folder by default). A WIRED program installs the whole
# program's wiring before its tests run, with the same calls PARV_SX makes.
function(parv_add_test folder)
    cmake_parse_arguments(ARG "WIRED" "PREFIX" "SOURCES;DEPENDS;CLASSES;LABELS" ${ARGN})
    if(NOT ARG_PREFIX)
        set(ARG_PREFIX ${folder})
    endif()
    set(exe tst_${folder})
    if(ARG_WIRED)
        set(_wiring ${PROJECT_SOURCE_DIR}/tests/support/TestWiringProgram.cpp)
        list(APPEND ARG_DEPENDS parv_program)
    else()
        set(_wiring ${PROJECT_SOURCE_DIR}/tests/support/TestWiringNone.cpp)
    endif()
    add_executable(${exe} ${ARG_SOURCES} ${_wiring})
    set_target_properties(${exe} PROPERTIES PARV_IS_TEST TRUE)
    target_link_libraries(${exe} PRIVATE parv_testsupport ${ARG_DEPENDS})
    parv_common_settings(${exe})
    parv_copy_runtime_files(${exe})
    foreach(cls IN LISTS ARG_CLASSES)
        add_test(NAME ${ARG_PREFIX}.${cls} COMMAND ${exe} ${cls})
        set_tests_properties(${ARG_PREFIX}.${cls} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;PARV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            LABELS "${folder};${ARG_LABELS}"
            TIMEOUT 600)
    endforeach()
endfunction()

# parv_add_benchmark(name SOURCES ... DEPENDS ...)
function(parv_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPENDS})
    parv_common_settings(${name})
    parv_copy_runtime_files(${name})
endfunction()
