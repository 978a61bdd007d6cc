// The tests' precompiled header (cmake/KrapikTesting.cmake): the Qt headers
// the programs' files share, and QtTest, which every test includes whole.
#pragma once

#include "krapik_qt_pch.h"

#include <QtTest>
