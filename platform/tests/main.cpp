#include <QCoreApplication>
#include <gtest/gtest.h>

// The queue, session and single-instance tests need an event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
