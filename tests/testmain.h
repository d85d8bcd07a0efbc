#pragma once

#include "app/application.h"

#include <QTest>

// Waits, processing events, until the condition holds or the timeout (in
// milliseconds) runs out, then checks it, as Qt's QTRY_ macros do. Qt 6.8's
// QTRY_ macros take their timeout as std::chrono and narrow its count to int,
// which -Wconversion rejects; QTest::qWaitFor waits the same way on every Qt 6.
#define APPLEFALL_TRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                 \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() -> bool { return (expr); }, (timeout));                        \
        QVERIFY2(expr, message);                                                                   \
    } while (false)
#define APPLEFALL_TRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                           \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() -> bool { return (expr); }, (timeout));                        \
        QVERIFY(expr);                                                                             \
    } while (false)
#define APPLEFALL_TRY_VERIFY(expr) APPLEFALL_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                              \
    do {                                                                                           \
        (void)QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, (timeout));        \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define APPLEFALL_TRY_COMPARE(actual, expected)                                                    \
    APPLEFALL_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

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
