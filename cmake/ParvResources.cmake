# Files that must lie beside each program and each test program at run time: the character
# tables of the TCVN3 conversion.
set(PARV_RUNTIME_FILES TCVNVowels.txt UnicodeVowels.xml)

# parv_copy_runtime_files(target)
# Copies the runtime files beside the target's executable, again whenever a file changes.
function(parv_copy_runtime_files target)
    get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT dir)
        get_target_property(dir ${target} BINARY_DIR)
    endif()
    set(outputs)
    foreach(name IN LISTS PARV_RUNTIME_FILES)
        set(source ${PROJECT_SOURCE_DIR}/resources/${name})
        add_custom_command(OUTPUT ${dir}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${dir}/${name}
            DEPENDS ${source}
            COMMENT "Copying ${name} beside ${target}"
            VERBATIM)
        list(APPEND outputs ${dir}/${name})
    endforeach()
    add_custom_target(${target}_runtime_files DEPENDS ${outputs})
    add_dependencies(${target} ${target}_runtime_files)
endfunction()
