# NEWS, what each version brought, is the one record of the releases: the
# Debian package's changelog and the AppStream metainfo's releases are made
# from it. Its newest entry must be the project's version, so a new version
# number cannot be built without saying what it brings.
#
# An entry starts with the line "graph2d VERSION (YEAR-MONTH-DAY)"; its text
# runs to the next such line. Lines before the first entry are a preamble.
include_guard(GLOBAL)

# Sets news_versions and news_dates (lists, newest first) and news_text_<i>,
# the text of entry i, in the caller's scope.
function(_graph2d_read_news)
    set(news ${PROJECT_SOURCE_DIR}/NEWS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
    file(READ ${news} rest)
    set(heading "(^|\n)graph2d ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)\n")

    set(versions "")
    set(dates "")
    set(count 0)
    string(REGEX MATCH "${heading}" match "${rest}")
    while(match)
        set(version ${CMAKE_MATCH_2})
        set(date ${CMAKE_MATCH_3})
        if(count GREATER 0)
            list(GET versions -1 newer_version)
            list(GET dates -1 newer_date)
            if(NOT newer_version VERSION_GREATER version OR NOT newer_date STRGREATER date)
                message(FATAL_ERROR "NEWS: ${newer_version} (${newer_date}) must be newer than "
                                    "the entry below it, ${version} (${date})")
            endif()
        endif()
        list(APPEND versions ${version})
        list(APPEND dates ${date})

        # The entry's text: up to the next heading, or to the end.
        string(FIND "${rest}" "${match}" at)
        string(LENGTH "${match}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
        string(REGEX MATCH "${heading}" match "${rest}")
        if(match)
            string(FIND "${rest}" "${match}" end)
            string(SUBSTRING "${rest}" 0 ${end} entry)
        else()
            set(entry "${rest}")
        endif()
        string(STRIP "${entry}" entry)
        if(entry STREQUAL "")
            message(FATAL_ERROR "NEWS: the entry for ${version} says nothing")
        endif()
        set(news_text_${count} "${entry}" PARENT_SCOPE)
        math(EXPR count "${count} + 1")
    endwhile()

    if(count EQUAL 0)
        message(FATAL_ERROR "NEWS has no entry \"graph2d VERSION (YEAR-MONTH-DAY)\"")
    endif()
    list(GET versions 0 newest)
    if(NOT newest STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "NEWS: the newest entry is ${newest}, but the project's version is "
                            "${PROJECT_VERSION}; say at the top of NEWS what ${PROJECT_VERSION} brings")
    endif()
    set(news_versions "${versions}" PARENT_SCOPE)
    set(news_dates "${dates}" PARENT_SCOPE)
endfunction()

# The date YEAR-MONTH-DAY at noon UTC as RFC 2822 writes it, which a Debian
# changelog needs: "Wed, 16 Dec 2026 12:00:00 +0000".
function(_graph2d_rfc2822_date out date)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" ignored "${date}")
    set(y ${CMAKE_MATCH_1})
    set(m ${CMAKE_MATCH_2})
    set(d ${CMAKE_MATCH_3})
    # Days since 1970-01-01, a Thursday, counted in years that start on the
    # first of March, so that the leap day ends a year.
    if(m LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
        math(EXPR shifted "${m} + 9")
    else()
        math(EXPR shifted "${m} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted} + 2) / 5 + ${d} - 1")
    math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4 \
                    - ${year_of_era} / 100 + ${day_of_year} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${m} - 1")
    list(GET months ${month_index} month_name)
    if(d LESS 10)
        set(d "0${d}")
    endif()
    set(${out} "${weekday_name}, ${d} ${month_name} ${CMAKE_MATCH_1} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes NEWS as a Debian changelog for <package>, every entry signed by
# <maintainer> ("Name <address>"). The file is rewritten only when it changes.
function(graph2d_news_debian_changelog output package maintainer)
    _graph2d_read_news()
    set(changelog "")
    set(i 0)
    foreach(version date IN ZIP_LISTS news_versions news_dates)
        _graph2d_rfc2822_date(stamp ${date})
        # Every line of an entry's text is indented by two spaces.
        string(REGEX REPLACE "\n([^\n])" "\n  \\1" text "  ${news_text_${i}}")
        string(APPEND changelog "${package} (${version}) unstable; urgency=medium\n\n"
                                "${text}\n\n -- ${maintainer}  ${stamp}\n\n")
        math(EXPR i "${i} + 1")
    endforeach()
    string(STRIP "${changelog}" changelog)
    file(WRITE ${output}.new "${changelog}\n")
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.new)
endfunction()

# Sets <out> to NEWS's versions as AppStream <release> elements, newest first.
function(graph2d_news_appstream_releases out)
    _graph2d_read_news()
    set(releases "")
    foreach(version date IN ZIP_LISTS news_versions news_dates)
        string(APPEND releases "    <release version=\"${version}\" date=\"${date}\"/>\n")
    endforeach()
    string(STRIP "${releases}" releases)
    set(${out} "${releases}" PARENT_SCOPE)
endfunction()
