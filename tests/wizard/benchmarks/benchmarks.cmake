# The start-up benchmark starts the wizard and a bare Win32 window program,
# which links none of the toolkit, both installed beside it. The two child
# window programs, timed by naming them after the run count, show what the
# welcome page's number of windows costs a plain Win32 program.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window/bare_window.cpp)
target_link_libraries(bare_window PRIVATE user32 gdi32)
zn_install_program(bare_window)

foreach(order in_place toolkit_order)
    set(program child_windows_${order})
    add_executable(${program} ${CMAKE_CURRENT_LIST_DIR}/child_windows/child_windows.cpp)
    target_link_libraries(${program} PRIVATE user32 gdi32)
    zn_install_program(${program})
endforeach()
target_compile_definitions(child_windows_in_place PRIVATE ZN_CHILDREN_IN_PLACE)

add_dependencies(startup_benchmark zntbld bare_window child_windows_in_place child_windows_toolkit_order)
