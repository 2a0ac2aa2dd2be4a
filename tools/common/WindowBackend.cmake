# The source that opens this platform's window back-end for a tool, in LUMIRA_WINDOW_BACKEND_SOURCE;
# empty when the build has no window back-end.
set(LUMIRA_WINDOW_BACKEND_SOURCE "")
if(LUMIRA_HAVE_WIN32)
  set(LUMIRA_WINDOW_BACKEND_SOURCE ${CMAKE_CURRENT_LIST_DIR}/WindowBackendWin32.cpp)
elseif(LUMIRA_HAVE_X11)
  set(LUMIRA_WINDOW_BACKEND_SOURCE ${CMAKE_CURRENT_LIST_DIR}/WindowBackendX11.cpp)
endif()
