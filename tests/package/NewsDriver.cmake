# Runs cmake/News.cmake on the NEWS file in NEWS_DIR as the build would for
# project version VERSION: writes OUTPUT (the Debian changelog) and
# OUTPUT.releases (the AppStream releases).
#
# usage: cmake -DNEWS_DIR=... -DVERSION=... -DOUTPUT=... -P NewsDriver.cmake
set(PROJECT_SOURCE_DIR ${NEWS_DIR})
set(PROJECT_VERSION ${VERSION})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/News.cmake)
graph2d_news_debian_changelog(${OUTPUT} graph2d "Test Packager <packager@graph2d.invalid>")
graph2d_news_appstream_releases(releases)
file(WRITE ${OUTPUT}.releases "${releases}\n")
