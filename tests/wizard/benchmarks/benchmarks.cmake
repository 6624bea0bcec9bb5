# The start-up benchmark starts the wizard and a bare Win32 window program,
# which links none of the toolkit, both installed beside it.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window/bare_window.cpp)
target_link_libraries(bare_window PRIVATE user32 gdi32)
zn_install_program(bare_window)
add_dependencies(startup_benchmark zntbld bare_window)
