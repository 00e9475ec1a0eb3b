# graph2d_check_layer(<folder> <layers below...>), over the current source
# folder (src/, or a test's scratch tree in script mode). Every folder's
# includes name its own folder or a layer below it; one that names a layer
# above stops the configuration, and so does one that climbs out
# of its folder ("../") or names an absolute path, which the include roots
# above cannot stop.
function(graph2d_check_layer folder)
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${folder}/*.h ${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} escapes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*\\.\\./|/)")
        if(escapes)
            message(FATAL_ERROR "src/${source} includes a path outside the include roots: ${escapes}")
        endif()
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} includes
             REGEX "^#include \"[a-z0-9_-]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([a-z0-9_-]+)/.*" "\\1" used "${line}")
            if(NOT used IN_LIST ARGN AND NOT used STREQUAL folder)
                message(FATAL_ERROR "src/${source} includes ${used}/, which is not below ${folder}/")
            endif()
        endforeach()
    endforeach()
endfunction()
