# The glyph table the core draws the plane's labels from.
#
# graph2d-bake-glyphs (tools/glyph-baker) renders the label characters with
# FreeType from DejaVu Sans and writes them as constexpr data to
# <build>/generated/raster/BakedGlyphs.h, which GlyphTable.cpp compiles in.
# The tool runs on the build machine, so the table comes from one of three
# places:
#   - a native build builds the tool as part of itself;
#   - a cross build (CMAKE_CROSSCOMPILING: a toolchain file for aarch64,
#     emcmake for the browser) configures and builds the tool on its own with
#     the build machine's compiler (GRAPH2D_HOST_CXX_COMPILER, default c++)
#     and FreeType, in <build>/host-tools;
#   - any build given -DGRAPH2D_GLYPH_TABLE=<a BakedGlyphs.h baked by another
#     build> compiles that file and needs neither the tool nor FreeType.
# The table is data, the same for every target, so all three give the same
# pixels.

set(GRAPH2D_GLYPH_TABLE "" CACHE FILEPATH
    "A BakedGlyphs.h made by another build; empty bakes the table in this build")
set(GRAPH2D_GLYPH_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "The font file the glyph table is baked from (fonts-dejavu-core)")
set(GRAPH2D_HOST_CXX_COMPILER "c++" CACHE STRING
    "The build machine's C++ compiler, for the glyph baker in a cross build")

# What the plot command draws: the labels' digits, minus, "*10" and the blanks
# that clear a place, all at the one cell height it sets, the core's
# kLabelCellHeight.
set(GRAPH2D_GLYPH_CHARACTERS "0123456789-* ")
set(graph2d_glyph_height_source ${PROJECT_SOURCE_DIR}/src/raster/GlyphTable.h)
file(STRINGS ${graph2d_glyph_height_source} graph2d_glyph_height_line
     REGEX "^inline constexpr int kLabelCellHeight = [0-9]+;")
if(NOT graph2d_glyph_height_line MATCHES "kLabelCellHeight = ([0-9]+)")
    message(FATAL_ERROR "No kLabelCellHeight in ${graph2d_glyph_height_source}")
endif()
set(GRAPH2D_GLYPH_HEIGHT ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${graph2d_glyph_height_source})

set(graph2d_glyph_dir ${PROJECT_BINARY_DIR}/generated)
set(graph2d_glyph_table ${graph2d_glyph_dir}/raster/BakedGlyphs.h)

if(GRAPH2D_GLYPH_TABLE)
    configure_file(${GRAPH2D_GLYPH_TABLE} ${graph2d_glyph_table} COPYONLY)
    add_custom_target(graph2d_glyph_table)
else()
    if(NOT EXISTS ${GRAPH2D_GLYPH_FONT})
        message(FATAL_ERROR "No font file ${GRAPH2D_GLYPH_FONT} to bake the labels' glyphs "
                            "from: install fonts-dejavu-core or set GRAPH2D_GLYPH_FONT")
    endif()
    if(CMAKE_CROSSCOMPILING)
        include(ExternalProject)
        set(graph2d_host_tools ${PROJECT_BINARY_DIR}/host-tools/glyph-baker)
        set(graph2d_baker ${graph2d_host_tools}/graph2d-bake-glyphs)
        # The nested build gets no toolchain file: it builds for this machine.
        ExternalProject_Add(graph2d_glyph_baker_host
            SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/glyph-baker
            BINARY_DIR ${graph2d_host_tools}
            CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
                       -DCMAKE_CXX_COMPILER=${GRAPH2D_HOST_CXX_COMPILER}
            INSTALL_COMMAND ""
            BUILD_ALWAYS ON
            BUILD_BYPRODUCTS ${graph2d_baker})
        set(graph2d_baker_target graph2d_glyph_baker_host)
    else()
        add_subdirectory(${PROJECT_SOURCE_DIR}/tools/glyph-baker
                         ${PROJECT_BINARY_DIR}/tools/glyph-baker)
        set(graph2d_baker $<TARGET_FILE:graph2d-bake-glyphs>)
        set(graph2d_baker_target graph2d-bake-glyphs)
    endif()
    add_custom_command(OUTPUT ${graph2d_glyph_table}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${graph2d_glyph_dir}/raster
        COMMAND ${graph2d_baker} ${GRAPH2D_GLYPH_FONT} ${GRAPH2D_GLYPH_HEIGHT}
                "${GRAPH2D_GLYPH_CHARACTERS}" ${graph2d_glyph_table}
        DEPENDS ${graph2d_baker_target} ${graph2d_baker} ${GRAPH2D_GLYPH_FONT}
        COMMENT "Baking the labels' glyphs from ${GRAPH2D_GLYPH_FONT}"
        VERBATIM)
    add_custom_target(graph2d_glyph_table DEPENDS ${graph2d_glyph_table})
endif()
