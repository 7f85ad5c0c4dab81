// The one main of the QtTest programs.
#pragma once

#include "Forms.h"

#include <QTest>

namespace testsupport {

// Runs the test object's slots inside the program's application object. A test
// object may set up the platform first with a static BeforeApplication(); what
// that returns is kept until the tests end.
template <class TestObject>
int RunTests(int argc, char* argv[])
{
    [[maybe_unused]] const auto prepared = [] {
        if constexpr (requires { TestObject::BeforeApplication(); })
            return TestObject::BeforeApplication();
        else
            return 0;
    }();
    vcl::TApplication app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport

// As QTEST_MAIN, with the program's application object and without forcing 96 dpi.
#define VCL_TEST_MAIN(TestObject) \
    int main(int argc, char* argv[]) { return testsupport::RunTests<TestObject>(argc, argv); }
