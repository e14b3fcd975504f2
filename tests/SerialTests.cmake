# Read by CTest after the test programs have listed their tests. The tests below bound how long
# the whole program takes to stop (two seconds of its own time at most) or to answer, show or load;
# beside a full machine of other tests those times measure the machine rather than the program, so
# they run alone. The other end-to-end tests each start the program on an X server and in a home
# of their own and bound no time of the program's, so they run beside the rest.
set(timed_end_to_end_tests
    AConfirmOfEveryCueIsStoredAtOnceAndARecallFarAwayPlaysTheEdit
    APluginsInsertNewDuringARecallThatWaitsForTheFileLeavesTheWindowAnswering
    ASaveAsDuringAnotherProgramsLastingLockWaitsWithTheWindowAnsweringAndIsWrittenOnceItGoes
    AShowOfSevenHundredSnapshotsIsShownSoonAfterTheStartAndAStopInItsLoadIsAtOnce
    AShowOfSevenHundredSnapshotsLoadsInSecondsRunsThroughEverySnapshotAndAStopInItsLoadIsAtOnce
    ASnapshotActionDuringAnotherProgramsLastingLockLeavesTheWindowAnsweringAndReachesTheFile
    AWorkingFileWithMillionsOfRowsForOneKeyIsRefusedWithItsReasonAndAStopOrCloseInItsCheckIsAtOnce
    AnotherClientsLockDelaysAFaderMoveAndASigtermUnderItEndsAtOnceButLosesNeither
    AnotherProgramsLastingLockIsToldOnScreenAndTheWindowAnswersThroughARecall
    LoadingAShowWithMillionsOfRowsForOneKeyIsRefusedWithItsReason
    SaveAsThenLoadRefuseATextFileAndStopDuringALoad)
list(JOIN timed_end_to_end_tests "|" timed_end_to_end_pattern)
foreach(test IN LISTS test_app_TESTS test_e2e_TESTS)
  if(test MATCHES "ProgramStopTest\\." OR test MATCHES "^ProgramEndToEndTest\\.(${timed_end_to_end_pattern})$"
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
