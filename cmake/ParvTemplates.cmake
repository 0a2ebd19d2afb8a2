# The program's workbook templates: generated at build time into resources/templates of the
# build tree. A program of the build tree finds them through "Template" beside it, a link to that
# folder made at configuration: nothing is copied, and a program installed with its own
# "Template" folder beside it reads that one as before.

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
    set_property(GLOBAL PROPERTY PARV_TEMPLATE_DIR ${PARV_TEMPLATE_DIR})
endfunction()

# parv_link_templates(target)
# "Template" beside the target's executable becomes a link to the generated templates; the
# target is built after them.
function(parv_link_templates target)
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
        get_target_property(dir ${target} BINARY_DIR)
    endif()
    get_property(generated GLOBAL PROPERTY PARV_TEMPLATE_DIR)
    set(link ${dir}/Template)
    # A build tree of before held copies there.
    if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
        file(REMOVE_RECURSE ${link})
    endif()
    file(MAKE_DIRECTORY ${dir} ${generated})
    file(CREATE_LINK ${generated} ${link} RESULT failed SYMBOLIC)
    if(failed)
        message(FATAL_ERROR "Cannot link ${link} to ${generated}: ${failed}")
    endif()
    add_dependencies(${target} parv_templates)
endfunction()

# parv_link_templates_to_programs()
# The program and every test program defined so far find the templates beside them.
function(parv_link_templates_to_programs)
    set(pending ${PROJECT_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending directory)
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND pending ${subdirectories})
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "EXECUTABLE" AND (target STREQUAL "PARV_SX" OR target MATCHES "^tst_"))
                parv_link_templates(${target})
            endif()
        endforeach()
    endwhile()
endfunction()
