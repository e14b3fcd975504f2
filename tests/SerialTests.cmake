# Read by CTest after the test programs have listed their tests. The tests below time how fast
# the whole program stops (two seconds at most) or drive the whole program on a display of its
# own; beside a full machine of other tests the stop time measures the machine rather than the
# program, so they run alone.
foreach(test IN LISTS test_app_TESTS test_e2e_TESTS)
  if(test MATCHES "ProgramStopTest\\." OR test MATCHES "^ProgramEndToEndTest\\."
     OR test MATCHES "^ProgramTest\\.PluginFilesThatAreNoRegularFilesAreNotReadAndAStopEndsTheProgramAtOnce$")
    set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()

# The recall-succession tests run every request at thirteen delays through the whole composition
# root, two minutes each on a free machine: beside a full machine of other tests they need longer
# than the test programs' bound.
foreach(test IN LISTS test_app_TESTS)
  if(test MATCHES "^RecallSuccessionTest\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()

# The big-show tests grow a show of 700 snapshots, open it and run through every snapshot: several
# minutes on two cores in a debug build.
foreach(test IN LISTS test_e2e_TESTS)
  if(test MATCHES "^ProgramEndToEndTest\\.AShowOfSevenHundredSnapshots")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
  endif()
endforeach()
