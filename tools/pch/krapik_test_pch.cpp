// Carries the tests' precompiled header (cmake/KrapikTesting.cmake).
