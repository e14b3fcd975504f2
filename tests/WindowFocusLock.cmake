# Read by CTest after the test programs have listed their tests. The tests below make their
# window the active one and then type or click into it; the virtual display has one keyboard
# focus, so they take turns instead of taking the focus from each other.
foreach(test IN LISTS test_app_TESTS test_ui_TESTS)
  if(test MATCHES "^(Developer|SessionMessages)?RootSceneTest\\." OR test MATCHES "^ChannelNameInputDialogTest\\.")
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK window_focus)
  endif()
endforeach()
