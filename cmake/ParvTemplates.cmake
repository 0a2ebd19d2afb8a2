# The program's workbook templates: generated at build time into resources/templates of the
# build tree, and copied into a "Template" folder beside each program that uses them.

set(PARV_TEMPLATE_DIR ${PROJECT_BINARY_DIR}/resources/templates)

# parv_generate_templates(generator FILES name ...)
# Runs the generator into PARV_TEMPLATE_DIR whenever it changes; target parv_templates.
function(parv_generate_templates generator)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    set(outputs)
    foreach(name IN LISTS ARG_FILES)
        list(APPEND outputs ${PARV_TEMPLATE_DIR}/${name})
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${generator} ${PARV_TEMPLATE_DIR} ${ARG_FILES}
        DEPENDS ${generator}
        COMMENT "Writing the workbook templates"
        VERBATIM)
    add_custom_target(parv_templates ALL DEPENDS ${outputs})
    set_property(GLOBAL PROPERTY PARV_TEMPLATE_FILES ${outputs})
endfunction()

# parv_copy_templates(target)
# Copies every generated template into "Template" beside the target's executable.
function(parv_copy_templates target)
    get_property(files GLOBAL PROPERTY PARV_TEMPLATE_FILES)
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
        get_target_property(dir ${target} BINARY_DIR)
    endif()
    set(outputs)
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME)
        add_custom_command(OUTPUT ${dir}/Template/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${dir}/Template/${name}
            DEPENDS ${file} parv_templates
            COMMENT "Copying template ${name} beside ${target}"
            VERBATIM)
        list(APPEND outputs ${dir}/Template/${name})
    endforeach()
    add_custom_target(${target}_templates DEPENDS ${outputs})
    add_dependencies(${target} ${target}_templates)
endfunction()

# parv_copy_templates_to_programs()
# The program and every test program defined so far get the templates.
function(parv_copy_templates_to_programs)
    set(pending ${PROJECT_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending directory)
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${subdirectories})
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE" AND (target STREQUAL "PARV_SX" OR target MATCHES "^tst_"))
                parv_copy_templates(${target})
            endif()
        endforeach()
    endwhile()
endfunction()
