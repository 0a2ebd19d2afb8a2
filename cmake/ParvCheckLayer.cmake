# cmake -DCXX=... -DLIBRARY=... -DWORK=... -DINCLUDES=... -DDEFINES=... -P ParvCheckLayer.cmake
# Preprocesses two one-line sources with a library's include folders and defines: <QString> must be
# found, <QWidget> must not. The first shows the check itself works; the second that nothing the
# library links brings the window headers within its reach.
set(flags -std=c++20 -fPIC -E)
foreach(dir IN LISTS INCLUDES)
    list(APPEND flags -I${dir})
endforeach()
foreach(define IN LISTS DEFINES)
    list(APPEND flags -D${define})
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(preprocess header out_result out_output)
    file(WRITE ${WORK}/probe.cpp "#include <${header}>\n")
    execute_process(COMMAND ${CXX} ${flags} ${WORK}/probe.cpp -o ${WORK}/probe.i
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

preprocess(QString result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${LIBRARY}: <QString> is not found with its include folders:\n${output}")
endif()
preprocess(QWidget result output)
if(result EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} is below the windows but <QWidget> is found there")
endif()
if(NOT output MATCHES "QWidget: No such file or directory")
    message(FATAL_ERROR "${LIBRARY}: <QWidget> failed for another reason than its absence:\n${output}")
endif()
