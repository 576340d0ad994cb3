# Writes OUT, the header that tells the program the commit it is built from
# (tvka --version): the hash of HEAD when SRC is the top of a git checkout
# and GIT runs, "unknown" otherwise.  The file is rewritten only when its
# text changes, so that an unchanged commit rebuilds nothing.
#   cmake -DSRC=<source> -DOUT=<header> [-DGIT=<git>] -P tools/commit.cmake
set(_commit unknown)
if(GIT AND EXISTS "${SRC}/.git")
  execute_process(COMMAND "${GIT}" -C "${SRC}" rev-parse --show-toplevel HEAD
                  OUTPUT_VARIABLE _out RESULT_VARIABLE _rc ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(_rc EQUAL 0)
    string(REPLACE "\n" ";" _out "${_out}")
    list(LENGTH _out _n)
    if(_n EQUAL 2)
      list(GET _out 0 _top)
      list(GET _out 1 _head)
      file(REAL_PATH "${_top}" _top)
      file(REAL_PATH "${SRC}" _src)
      if(_top STREQUAL _src AND _head MATCHES "^[0-9a-f]+$")
        set(_commit "${_head}")
      endif()
    endif()
  endif()
endif()
set(_text "// Written by tools/commit.cmake at the build; do not edit.\n#define TVKA_COMMIT \"${_commit}\"\n")
set(_old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE "${OUT}" "${_text}")
endif()
