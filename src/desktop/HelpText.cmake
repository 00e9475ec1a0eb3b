# Writes HelpText.h: the README's sections "The formula language" and
# "Messages", each from its heading to the next one, as one Markdown string,
# so that the help window shows exactly the README's tables.
#
# usage: cmake -DREADME=README.md -DOUTPUT=HelpText.h -P HelpText.cmake
file(READ "${README}" readme)

function(take_section heading out)
    string(FIND "${readme}" "\n## ${heading}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${README} has no section '## ${heading}'")
    endif()
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${readme}" ${start} -1 rest)
    # The section ends where the next heading of its level starts.
    string(FIND "${rest}" "\n## " next)
    string(SUBSTRING "${rest}" 0 ${next} section)
    set(${out} "${section}" PARENT_SCOPE)
endfunction()

take_section("The formula language" language)
take_section("Messages" messages)
set(markdown "${language}\n${messages}")
string(FIND "${markdown}" ")README\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the help text may not hold the raw string's end )README\"")
endif()

set(header "// Generated from README.md by HelpText.cmake; do not edit.\n#pragma once\n\n")
string(APPEND header "namespace graph2d {\n\ninline constexpr const char* kHelpMarkdown = R\"README(")
string(APPEND header "${markdown}")
string(APPEND header ")README\";\n\n} // namespace graph2d\n")
# Rewritten only when it changes, so that nothing is rebuilt for another edit of the README.
file(WRITE "${OUTPUT}.new" "${header}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
