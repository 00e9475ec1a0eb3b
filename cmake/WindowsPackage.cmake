# The Windows downloads, made by the default build of a Windows build:
#   graph2d-<version>-x64.zip   graph2d.exe, graph2d-render.exe, README.md, LICENSE.txt
#                               in a folder of that name, to run from anywhere
#   graph2d-<version>-x64.msi   the installer, made by wixl from packaging/windows/graph2d.wxs
# Included from src/windows/CMakeLists.txt, once both programs are targets.

find_program(GRAPH2D_WIXL wixl)
if(NOT GRAPH2D_WIXL)
    message(FATAL_ERROR "wixl (msitools) makes the Windows installer: scripts/install-windows-deps.sh installs it")
endif()

set(graph2d_package_name graph2d-${PROJECT_VERSION}-x64)
set(graph2d_package_dir ${CMAKE_BINARY_DIR}/package/${graph2d_package_name})
# wixl finds the installer's files by names relative to its working folder.
set(graph2d_msi_sources ${CMAKE_BINARY_DIR}/package/msi-sources)
set(graph2d_zip ${CMAKE_BINARY_DIR}/${graph2d_package_name}.zip)
set(graph2d_msi ${CMAKE_BINARY_DIR}/${graph2d_package_name}.msi)
set(graph2d_wxs ${PROJECT_SOURCE_DIR}/packaging/windows/graph2d.wxs)

# Both folders get the programs without symbols, and the documents.
set(graph2d_stage_commands)
foreach(folder IN ITEMS ${graph2d_package_dir} ${graph2d_msi_sources})
    list(APPEND graph2d_stage_commands
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_STRIP} -o ${folder}/graph2d.exe $<TARGET_FILE:graph2d>
        COMMAND ${CMAKE_STRIP} -o ${folder}/graph2d-render.exe $<TARGET_FILE:graph2d-render>
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${folder}/README.md
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${folder}/LICENSE.txt)
endforeach()

add_custom_command(OUTPUT ${graph2d_zip} ${graph2d_msi}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${graph2d_package_dir} ${graph2d_msi_sources}
    ${graph2d_stage_commands}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/src/windows/graph2d.ico
            ${graph2d_msi_sources}/graph2d.ico
    COMMAND ${CMAKE_COMMAND} -E rm -f ${graph2d_zip}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
            ${CMAKE_COMMAND} -E tar cf ${graph2d_zip} --format=zip -- ${graph2d_package_name}
    COMMAND ${CMAKE_COMMAND} -E chdir ${graph2d_msi_sources}
            ${GRAPH2D_WIXL} -a x64 -D Version=${PROJECT_VERSION} -o ${graph2d_msi} ${graph2d_wxs}
    DEPENDS graph2d graph2d-render ${graph2d_wxs} ${PROJECT_SOURCE_DIR}/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/src/windows/graph2d.ico
    COMMENT "Making ${graph2d_package_name}.zip and ${graph2d_package_name}.msi"
    VERBATIM)
add_custom_target(graph2d_windows_package ALL DEPENDS ${graph2d_zip} ${graph2d_msi})

# For the installer's test, which makes an older version from the same folder.
set(GRAPH2D_MSI ${graph2d_msi} CACHE INTERNAL "")
set(GRAPH2D_MSI_SOURCES ${graph2d_msi_sources} CACHE INTERNAL "")
