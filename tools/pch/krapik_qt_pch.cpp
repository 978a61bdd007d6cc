// Carries the precompiled Qt headers that the programs' own code shares with
// KRAPIK_SHARED_PCH (cmake/KrapikPch.cmake).
