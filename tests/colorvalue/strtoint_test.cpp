#include "colorvalue.h"

#include <gtest/gtest.h>

using namespace colorvalue;

TEST(StrToInt, Smoke)
{
    EXPECT_EQ(StrToInt(u"$ff"), 255);
    EXPECT_THROW(StrToInt(u"12 "), EConvertError);
}
