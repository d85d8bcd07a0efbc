#pragma once

#include "app/application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that
// tests see the same fonts and the same error reporting as the program.
#define APPLEFALL_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        app::Application application(argc, argv);                                                  \
        TestClass testObject;                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }
