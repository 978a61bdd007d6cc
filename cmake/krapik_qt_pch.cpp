// Carries the precompiled Qt headers that the tests share, and with
// KRAPIK_SHARED_PCH the programs' own code too (cmake/KrapikPch.cmake).
