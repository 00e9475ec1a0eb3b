# graph2d-render.exe tested from the build machine (host/CMakeLists.txt): the
# test programs are built for the build machine by a nested build, as the
# glyph baker is, and run the Windows program under this build's emulator.
# The nested build gets no toolchain file.
include(ExternalProject)

set(GRAPH2D_NATIVE_RENDER_DIR "" CACHE PATH
    "The folder of the build machine's graph2d-render, which graph2d-render.exe must match")
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " graph2d_emulator)
set(graph2d_host_tests ${PROJECT_BINARY_DIR}/host-tools/render-tests)
ExternalProject_Add(graph2d_windows_render_tests
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host
    BINARY_DIR ${graph2d_host_tests}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_CXX_COMPILER=${GRAPH2D_HOST_CXX_COMPILER}
               -DGRAPH2D_RENDER_EXE=$<TARGET_FILE:graph2d-render>
               -DGRAPH2D_NATIVE_RENDER=${GRAPH2D_NATIVE_RENDER_DIR}/graph2d-render
               -DGRAPH2D_EMULATOR=${graph2d_emulator}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j2
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${graph2d_host_tests}/render_matches_native_tests
                     ${graph2d_host_tests}/render_usage_matches_native_tests
                     ${graph2d_host_tests}/render_file_names_tests)

foreach(name IN ITEMS render_matches_native render_usage_matches_native render_file_names)
    add_test(NAME ${name} COMMAND ${graph2d_host_tests}/${name}_tests)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endforeach()

# Its compiles carry what MinGW-w64 offers of the hardening flags.
add_test(NAME hardening_flags
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/hardening/check-flags.sh ${PROJECT_BINARY_DIR} mingw)

# Every program a Windows build ships imports system DLLs alone, so it runs
# from a copied folder; the test prints each one's size stripped.
add_test(NAME windows_imports
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/host/check-imports.sh ${CMAKE_OBJDUMP} ${CMAKE_STRIP}
            ${PROJECT_BINARY_DIR}/src ${PROJECT_VERSION})
