# Builds the help: copies the guide's pages into the program directory's
# help folder (opened as HTML where no CHM viewer exists) and, when chmcmd is
# available, compiles them into 帮助.chm. The project and contents files are
# written in UTF-8 and turned into GBK, the code page the CHM viewer reads.
#
# Variables: SOURCE_DIR (docs/help), WORK_DIR, PROGRAM_DIR, CHMCMD, ICONV.

file(STRINGS "${SOURCE_DIR}/toc.txt" toc_lines ENCODING UTF-8)
file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.html" "${SOURCE_DIR}/*.css")
list(SORT pages)

file(MAKE_DIRECTORY "${PROGRAM_DIR}/help" "${WORK_DIR}")
foreach(page IN LISTS pages)
  file(COPY "${SOURCE_DIR}/${page}" DESTINATION "${PROGRAM_DIR}/help")
  file(COPY "${SOURCE_DIR}/${page}" DESTINATION "${WORK_DIR}")
endforeach()

if(NOT CHMCMD OR NOT ICONV)
  message(STATUS "chmcmd or iconv not found: 帮助.chm not built, the HTML guide is installed")
  return()
endif()

set(hhc "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n</HEAD>\n<BODY>\n<UL>\n")
set(level 1)
foreach(line IN LISTS toc_lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 0 entry_level)
  list(GET fields 1 title)
  list(GET fields 2 target)
  while(level LESS entry_level)
    string(APPEND hhc "<UL>\n")
    math(EXPR level "${level} + 1")
  endwhile()
  while(level GREATER entry_level)
    string(APPEND hhc "</UL>\n")
    math(EXPR level "${level} - 1")
  endwhile()
  string(APPEND hhc "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"${title}\"><param name=\"Local\" value=\"${target}\"></OBJECT>\n")
endforeach()
while(level GREATER 1)
  string(APPEND hhc "</UL>\n")
  math(EXPR level "${level} - 1")
endwhile()
string(APPEND hhc "</UL>\n</BODY>\n</HTML>\n")
file(WRITE "${WORK_DIR}/toc.utf8" "${hhc}")

set(hhp "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=help.chm\nContents file=toc.hhc\nDefault topic=index.html\nDisplay compile progress=No\nLanguage=0x804 Chinese (PRC)\nTitle=Tavrel 帮助\n\n[FILES]\n")
foreach(page IN LISTS pages)
  string(APPEND hhp "${page}\n")
endforeach()
file(WRITE "${WORK_DIR}/project.utf8" "${hhp}")

foreach(pair "toc.utf8;toc.hhc" "project.utf8;help.hhp")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${WORK_DIR}/${from}" OUTPUT_FILE "${WORK_DIR}/${to}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot convert ${from} to GBK")
  endif()
endforeach()

file(REMOVE "${WORK_DIR}/help.chm")
execute_process(COMMAND "${CHMCMD}" --no-html-scan help.hhp WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK_DIR}/help.chm")
  message(FATAL_ERROR "chmcmd failed:\n${out}")
endif()
file(COPY_FILE "${WORK_DIR}/help.chm" "${PROGRAM_DIR}/帮助.chm" ONLY_IF_DIFFERENT)
