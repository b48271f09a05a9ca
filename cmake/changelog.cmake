# kx_read_changelog(<file>)
#
# Reads a changelog in Debian's format, newest version first, which is the
# one account of what each version brings: the package carries it as it is,
# and the AppStream metadata gets its <releases> from it. Sets, in the
# caller's scope:
#   KX_CHANGELOG_VERSION   the newest version
#   KX_APPSTREAM_RELEASES  one <release> element a version, newest first,
#                          dated by its entry, its items as a list
#
# The text is taken line by line with string(FIND) rather than as a CMake
# list, which semicolons and brackets in it would split.
function(kx_read_changelog file)
  file(READ "${file}" text)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(version "")
  set(newest "")
  set(item "")
  set(entries "")
  set(releases "")
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${text}" ${next} -1 text)
    endif()

    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
      set(version "${CMAKE_MATCH_1}")
      if(newest STREQUAL "")
        set(newest "${version}")
      endif()
      continue()
    endif()
    # An item ends where the next one or the entry's trailer begins.
    if(line MATCHES "^  \\* " OR line MATCHES "^ -- ")
      if(NOT item STREQUAL "")
        string(REPLACE "&" "&amp;" item "${item}")
        string(REPLACE "<" "&lt;" item "${item}")
        string(REPLACE ">" "&gt;" item "${item}")
        string(APPEND entries "          <li>${item}</li>\n")
        set(item "")
      endif()
    endif()
    if(line MATCHES "^  \\* (.*)$")
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      if(version STREQUAL "" OR month EQUAL -1 OR entries STREQUAL "")
        message(FATAL_ERROR "${file}: an entry without its header, a month or an item: '${line}'")
      endif()
      math(EXPR month "${month} + 1")
      math(EXPR day "${day}")  # "05" and "5" alike
      foreach(part month day)
        if(${part} LESS 10)
          set(${part} "0${${part}}")
        endif()
      endforeach()
      string(APPEND releases "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                             "      <description>\n        <ul>\n${entries}        </ul>\n"
                             "      </description>\n    </release>\n")
      set(version "")
      set(entries "")
    endif()
  endwhile()
  if(newest STREQUAL "" OR NOT version STREQUAL "")
    message(FATAL_ERROR "${file}: no complete entry")
  endif()
  set(KX_CHANGELOG_VERSION "${newest}" PARENT_SCOPE)
  set(KX_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
