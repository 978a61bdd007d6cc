// Carries the precompiled header the tests share (cmake/KrapikTesting.cmake).
