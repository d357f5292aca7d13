# Switching exercises in the exercise dialog, pictures included.
add_executable(bench_exdialogs ${CMAKE_CURRENT_LIST_DIR}/exdialogs_bench.cpp)
target_link_libraries(bench_exdialogs PRIVATE zeb_exercises_gui benchmark::benchmark)
# Memory over a day of reminders (the shipped catalogue beside the program).
add_executable(bench_reminders_rss ${CMAKE_CURRENT_LIST_DIR}/reminders_rss.cpp)
target_link_libraries(bench_reminders_rss PRIVATE zeb_exercises_gui)
add_dependencies(bench_reminders_rss zeb_data zeb_uebungsbilder)
# Memory over a simulated working day of the main window, the monitor and
# the reminders as the program wires them.
add_executable(bench_arbeitstag_rss ${CMAKE_CURRENT_LIST_DIR}/arbeitstag_rss.cpp)
target_link_libraries(bench_arbeitstag_rss PRIVATE zeb_app zeb_platform_testing)
add_dependencies(bench_arbeitstag_rss zeb_data zeb_uebungsbilder)
