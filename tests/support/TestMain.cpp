#include <clocale>

#include <gtest/gtest.h>

// Clump names are decoded from the locale's narrow encoding: pin it, so that
// results don't depend on the caller's environment.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
