cmake_minimum_required(VERSION 3.25)
# Writes the man page (OUTPUT, then OUTPUT.gz) from what PROGRAM prints for --help.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${failed}")
endif()

function(roff text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The help is a usage line, the description, and "Options:" with one option a line (longer
# descriptions wrap onto lines that begin with blanks).
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(description "")
set(items "")
set(section "head")
foreach(line IN LISTS lines)
  if(line MATCHES "^Options:")
    set(section "options")
  elseif(section STREQUAL "head" AND NOT line MATCHES "^Usage:" AND NOT line STREQUAL "")
    roff("${line}" line)
    string(APPEND description "${line}\n")
  elseif(section STREQUAL "options" AND line MATCHES "^  (-[^ ]+( [^ ]+)*)  +(.*)$")
    roff("${CMAKE_MATCH_1}" names)
    roff("${CMAKE_MATCH_3}" what)
    string(APPEND items ".TP\n.B ${names}\n${what}\n")
  elseif(section STREQUAL "options" AND line MATCHES "^   +(.*)$")
    roff("${CMAKE_MATCH_1}" what)
    string(APPEND items "${what}\n")
  endif()
endforeach()

file(WRITE ${OUTPUT} ".TH ZELVOR 1 \"\" \"zelvor ${VERSION}\" \"User Commands\"
.SH NAME
zelvor \\- billing and stock for a small trading shop
.SH SYNOPSIS
.B zelvor
[\\fIoptions\\fR]
.SH DESCRIPTION
${description}.PP
The program opens one main window; its menus open the screens for sales, purchases, the masters,
receipts, the ledger, stock and the reports. Ctrl+Q closes it, and a copy of the database is kept
on each close.
.SH OPTIONS
${items}.SH FILES
An installed program keeps its files in the user's data folder; a copy of the program in a folder
of its own (a portable copy) keeps them beside itself.
.TP
.I ~/.local/share/zelvor/zelvor.db
the shop's database
.TP
.I ~/.local/share/zelvor/zelvor.ini
the settings: the database password, the printer and the date format
.TP
.I ~/.local/share/zelvor/zelvor.log
the log of start-up, messages shown, database errors, backups and printouts
.TP
.I ~/.local/share/zelvor/backups/
a copy of the database from each close; the newest 30 are kept
")
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip ${OUTPUT} failed")
endif()
