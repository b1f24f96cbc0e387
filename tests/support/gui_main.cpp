// Entry point of the GUI test executables: one QApplication for the whole run,
// on whatever display the test command provides (a virtual one in CI).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
