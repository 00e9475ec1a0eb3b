# `make package` (cpack in the build directory): a Debian package of what
# `cmake --install` puts in place, under /usr. Its dependencies are computed
# from the binaries by dpkg-shlibdeps.
#
# The project has no address of its own, so the package names no homepage.
# A Debian package must name a maintainer with a mail address: whoever builds
# the package for a distribution sets GRAPH2D_PACKAGE_MAINTAINER, or DEBEMAIL
# (and DEBFULLNAME) as Debian's own tools read them. Without either, the
# address is in the reserved top-level domain .invalid, which says plainly
# that no mail reaches it.
if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<")
    set(graph2d_default_maintainer "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
    set(graph2d_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    set(graph2d_default_maintainer "graph2d developers <graph2d@graph2d.invalid>")
endif()
set(GRAPH2D_PACKAGE_MAINTAINER "${graph2d_default_maintainer}" CACHE STRING
    "The Debian package's maintainer, \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME graph2d)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter of explicit curves y = f(x)")
set(CPACK_PACKAGE_DESCRIPTION
    "graph2d plots a formula in x over chosen x and y ranges into a 500 x 500\n\
picture, with axes and power-of-ten scale labels, and reports faults in the\n\
formula and in the arithmetic in an error box. graph2d-render draws the same\n\
picture to a PNG file without any window.")
set(CPACK_PACKAGE_CONTACT "${GRAPH2D_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian's documents: the machine-readable copyright file and, for a package
# made by its own upstream (a native package), changelog.gz, made from NEWS.
include(${PROJECT_SOURCE_DIR}/cmake/News.cmake)
set(graph2d_changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
graph2d_news_debian_changelog(${graph2d_changelog} ${CPACK_PACKAGE_NAME}
                              "${GRAPH2D_PACKAGE_MAINTAINER}")
add_custom_command(OUTPUT ${graph2d_changelog}.gz
    COMMAND gzip -9nc ${graph2d_changelog} > ${graph2d_changelog}.gz
    DEPENDS ${graph2d_changelog}
    VERBATIM)
add_custom_target(graph2d_changelog ALL DEPENDS ${graph2d_changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${graph2d_changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A stripped install (as cpack makes) also drops the compilers' .comment
# section from the programs, as Debian's own packages do.
foreach(program IN ITEMS graph2d-render graph2d)
    if(NOT TARGET ${program})
        continue()
    endif()
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

include(CPack)
