# The release is stated once, in the top entry of the Debian changelog packaging/changelog: its
# version is the project's, its date the release date. The date, never the build clock, gives
# the product information its last year, so that two builds of one release are the same.
#
# Sets ZEP_RELEASE_VERSION (6.0), ZEP_RELEASE_DATE (2027-01-04), ZEP_RELEASE_YEAR (2027),
# ZEP_RELEASE_EPOCH (the moment in seconds since 1970, as SOURCE_DATE_EPOCH wants it),
# ZEP_RELEASE_MAINTAINER (who signed the entry) and ZEP_RELEASE_CHANGELOG (the file). Included
# before project(), which takes the version.
set(ZEP_RELEASE_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog)
cmake_path(NORMAL_PATH ZEP_RELEASE_CHANGELOG)
file(STRINGS ${ZEP_RELEASE_CHANGELOG} zep_changelog_lines ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEP_RELEASE_CHANGELOG})

unset(ZEP_RELEASE_VERSION)
unset(ZEP_RELEASE_DATE)
foreach(line IN LISTS zep_changelog_lines)
  if(NOT DEFINED ZEP_RELEASE_VERSION AND line MATCHES "^zep \\(([0-9][0-9.]*)\\) ")
    set(ZEP_RELEASE_VERSION ${CMAKE_MATCH_1})
  elseif(DEFINED ZEP_RELEASE_VERSION AND line MATCHES "^ -- (.+ <.+>)  (.+)$")
    set(ZEP_RELEASE_MAINTAINER "${CMAKE_MATCH_1}")
    if(NOT CMAKE_MATCH_2 MATCHES "^[A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
      break()
    endif()
    set(zep_day ${CMAKE_MATCH_1})
    set(zep_month_name ${CMAKE_MATCH_2})
    set(ZEP_RELEASE_YEAR ${CMAKE_MATCH_3})
    set(zep_clock "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    set(zep_offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
    set(zep_month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND zep_month_names ${zep_month_name} zep_month)
    if(zep_month LESS 0)
      break()
    endif()
    math(EXPR zep_month "${zep_month} + 1")
    # Days since 1970-01-01 of the civil date (the year counted from March, so that the leap day
    # comes last).
    if(zep_month GREATER 2)
      set(zep_y ${ZEP_RELEASE_YEAR})
      math(EXPR zep_march_month "${zep_month} - 3")
    else()
      math(EXPR zep_y "${ZEP_RELEASE_YEAR} - 1")
      math(EXPR zep_march_month "${zep_month} + 9")
    endif()
    math(EXPR zep_era "${zep_y} / 400")
    math(EXPR zep_yoe "${zep_y} - ${zep_era} * 400")
    math(EXPR zep_doy "(153 * ${zep_march_month} + 2) / 5 + ${zep_day} - 1")
    math(EXPR zep_doe "${zep_yoe} * 365 + ${zep_yoe} / 4 - ${zep_yoe} / 100 + ${zep_doy}")
    math(EXPR zep_days "${zep_era} * 146097 + ${zep_doe} - 719468")
    math(EXPR ZEP_RELEASE_EPOCH "${zep_days} * 86400 + ${zep_clock} - ${zep_offset}")
    string(LENGTH "${zep_day}" zep_day_digits)
    if(zep_day_digits EQUAL 1)
      set(zep_day 0${zep_day})
    endif()
    if(zep_month LESS 10)
      set(zep_month 0${zep_month})
    endif()
    set(ZEP_RELEASE_DATE ${ZEP_RELEASE_YEAR}-${zep_month}-${zep_day})
    break()
  endif()
endforeach()
if(NOT ZEP_RELEASE_VERSION OR NOT ZEP_RELEASE_DATE)
  message(FATAL_ERROR "${ZEP_RELEASE_CHANGELOG}: the top entry needs a line \"zep (VERSION) ...\" and "
                      "its trailer \" -- NAME <ADDRESS>  Mon, 04 Jan 2027 12:00:00 +0100\"")
endif()
