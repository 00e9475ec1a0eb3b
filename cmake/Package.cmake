# `make package` (cpack in the build directory): a Debian package of what
# `cmake --install` puts in place, under /usr. Its dependencies are computed
# from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME graph2d)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter of explicit curves y = f(x)")
set(CPACK_PACKAGE_DESCRIPTION
    "graph2d plots a formula in x over chosen x and y ranges into a 500 x 500\n\
picture, with axes and power-of-ten scale labels, and reports faults in the\n\
formula and in the arithmetic in an error box. graph2d-render draws the same\n\
picture to a PNG file without any window.")
set(CPACK_PACKAGE_CONTACT "graph2d developers <graph2d@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/graph2d")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
