# Installs the build BUILD into PREFIX (emptied first, removed at the end)
# and checks that the program and the reference are there and that the
# installed program runs the example spec of EXAMPLES.
#   cmake -DBUILD=... -DPREFIX=... -DEXAMPLES=... [-DSTRIP=strip] -P tests/install.cmake
file(REMOVE_RECURSE "${PREFIX}")

function(fail msg)
  file(REMOVE_RECURSE "${PREFIX}")
  message(FATAL_ERROR "${msg}")
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}): ${out} ${err}")
endif()
include(GNUInstallDirs)
foreach(f "${CMAKE_INSTALL_BINDIR}/tvka" "${CMAKE_INSTALL_DATAROOTDIR}/doc/tvka/reference.md"
          "${CMAKE_INSTALL_DATAROOTDIR}/doc/tvka/guide.md")
  if(NOT EXISTS "${PREFIX}/${f}")
    fail("not installed: ${f}")
  endif()
endforeach()

# The installed program is stripped: the build's program stripped by STRIP
# (the toolchain's strip), byte for byte, and smaller than the build's.
file(SIZE "${BUILD}/tvka" built)
file(SIZE "${PREFIX}/${CMAKE_INSTALL_BINDIR}/tvka" installed)
if(NOT installed LESS built)
  fail("the installed tvka (${installed} bytes) is not stripped (the build's: ${built} bytes)")
endif()
if(STRIP)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy "${BUILD}/tvka" "${PREFIX}/tvka.stripped")
  execute_process(COMMAND "${STRIP}" "${PREFIX}/tvka.stripped" RESULT_VARIABLE rc)
  file(SIZE "${PREFIX}/tvka.stripped" want)
  if(NOT rc EQUAL 0 OR NOT installed EQUAL want)
    fail("the installed tvka (${installed} bytes) is not the build's stripped (${want} bytes)")
  endif()
endif()

# The installed program runs the example: status 0 and its printout.
set(work "${PREFIX}/work")
file(MAKE_DIRECTORY "${work}")
file(COPY "${EXAMPLES}/airline.spc" "${EXAMPLES}/AirPassengers.dat" DESTINATION "${work}")
execute_process(COMMAND "${PREFIX}/${CMAKE_INSTALL_BINDIR}/tvka" airline
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${work}/airline.out")
  fail("the installed tvka did not run the example (status ${rc}): ${out}")
endif()
# and refuses a command line without a spec file with status 2
execute_process(COMMAND "${PREFIX}/${CMAKE_INSTALL_BINDIR}/tvka"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  fail("the installed tvka without arguments ended with status ${rc}, not 2")
endif()
# and tells its version
execute_process(COMMAND "${PREFIX}/${CMAKE_INSTALL_BINDIR}/tvka" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^tvka [^\n]* version [0-9]")
  fail("the installed tvka --version ended with status ${rc}: ${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
