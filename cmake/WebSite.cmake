# The web site beside a native build: emscripten compiles the core and the page
# in a build of its own (web-build), and the finished site lands in
# ${GRAPH2D_WEB_SITE}, where the browser tests find it. Without emscripten
# there is no site and no web test.
find_program(GRAPH2D_EMCMAKE emcmake)
if(NOT GRAPH2D_EMCMAKE)
    message(STATUS "emscripten not found: no web site, no web tests")
    return()
endif()

include(ExternalProject)
set(GRAPH2D_WEB_SITE "${CMAKE_BINARY_DIR}/web")
# The tests' core, with exports the site's core does not have (src/web/CMakeLists.txt).
set(GRAPH2D_WEB_TEST_CORE "${CMAKE_BINARY_DIR}/web-test-core")
# The site draws its labels from the glyph table this build baked (see
# cmake/GlyphTable.cmake), so both draw the same pixels.
ExternalProject_Add(graph2d_web_site
    DEPENDS graph2d_glyph_table
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${CMAKE_BINARY_DIR}/web-build"
    CONFIGURE_COMMAND ${GRAPH2D_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                      -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release
                      -DGRAPH2D_WEB_SITE_DIR=${GRAPH2D_WEB_SITE}
                      -DGRAPH2D_WEB_TEST_CORE_DIR=${GRAPH2D_WEB_TEST_CORE}
                      -DGRAPH2D_GLYPH_TABLE=${PROJECT_BINARY_DIR}/generated/raster/BakedGlyphs.h
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j2
    INSTALL_COMMAND ""
    # The inner build knows its own dependencies; ask it every time.
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
