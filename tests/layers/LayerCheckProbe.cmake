# One source of one line in a scratch tree, put through graph2d_check_layer:
#   cmake -DCHECK=<LayerCheck.cmake> -DFOLDER=<folder> -DBELOW=<layers> -DLINE=<line>
#         -P LayerCheckProbe.cmake
# run in an empty folder, which script mode takes as the source folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER})
file(WRITE ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER}/Probe.cpp "${LINE}\n")
include(${CHECK})
graph2d_check_layer(${FOLDER} ${BELOW})
message(STATUS "accepted: ${LINE}")
