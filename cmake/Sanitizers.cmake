# BRIVEL_SANITIZE picks the sanitizers for everything built here:
#   OFF      none
#   ON       AddressSanitizer and UndefinedBehaviorSanitizer (any UB report fails the test)
#   address  AddressSanitizer alone
#   thread   ThreadSanitizer; only the test programs declaring THREADS are built (see
#            brivel_tests), and CTest runs only their thread tests
string(TOLOWER "${BRIVEL_SANITIZE}" brivel_sanitize)
set(BRIVEL_THREAD_SANITIZER OFF)
set(BRIVEL_LEAK_CHECKED OFF)  # AddressSanitizer checks for leaks at exit
set(BRIVEL_TEST_SANITIZE_OPTIONS)
if(brivel_sanitize STREQUAL "thread")
  set(BRIVEL_THREAD_SANITIZER ON)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(brivel_sanitize STREQUAL "address")
  set(BRIVEL_LEAK_CHECKED ON)
  add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address)
elseif(brivel_sanitize MATCHES "^(on|yes|true|1)$")
  set(BRIVEL_LEAK_CHECKED ON)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Test code is checked for memory errors alone (brivel_test_options): the undefined-behaviour
  # checks would make its assertion-heavy files half as slow again to build. The libraries keep
  # them, but for the inline functions and templates a test also instantiates: the linker keeps
  # one copy of each, which may be the test's unchecked one.
  set(BRIVEL_TEST_SANITIZE_OPTIONS -fno-sanitize=undefined)
elseif(NOT brivel_sanitize MATCHES "^(off|no|false|0|)$")
  message(FATAL_ERROR "BRIVEL_SANITIZE=${BRIVEL_SANITIZE}: use OFF, ON, address or thread")
endif()

# What CTest starts a leak-checked test program with: a fault of LeakSanitizer's own tracer at
# exit, after every test passed, reruns the program once (tests/cmake/RetryLeakCheckerFault.sh).
set(BRIVEL_TEST_LAUNCHER)
if(BRIVEL_LEAK_CHECKED)
  set(BRIVEL_TEST_LAUNCHER bash ${PROJECT_SOURCE_DIR}/tests/cmake/RetryLeakCheckerFault.sh)
endif()
