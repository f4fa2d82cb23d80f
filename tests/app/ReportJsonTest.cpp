// The reports' numbers: rounded as printf rounds them (so a report reads as it always
// did), whole numbers untouched, keys in the order they were set, and bad text or a
// non-finite value never breaks the report.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/ReportJson.h"

namespace wk {
namespace {

TEST(ReportJsonTest, MeasuredValuesPrintWithTheirDecimalsAndNoFloatNoise) {
    struct Case {
        ReportJson value;
        const char* text;
    };
    const Case cases[] = {
        {ReportNumber(0.1f), "0.1"},  // a float widened to double would print 0.10000000149011612
        {ReportNumber(2.0 / 3.0), "0.667"},
        {ReportNumber(0.0625), "0.062"},  // an exact tie goes to even, as "%.3f" prints it
        {ReportNumber(0.1875), "0.188"},
        {ReportNumber(-0.0004), "-0.0"},
        {ReportNumber(600.0166f), "600.017"},
        {ReportNumber(0.000123, 5), "0.00012"},
        {ReportNumber(0.123456, 2), "0.12"},
        {ReportNumber(1234567), "1234567"},
        {ReportNumber(9007199254740993LL), "9007199254740993"},  // whole numbers are not rounded through a double
        {ReportNumber(std::numeric_limits<double>::infinity()), "null"},
        {ReportNumber(std::numeric_limits<float>::quiet_NaN()), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.dump(), c.text);
}

TEST(ReportJsonTest, ReportKeepsKeyOrderAndSurvivesBadText) {
    ReportJson report;
    report["zebra"] = 1;
    report["apple"] = ReportNumber(2.5f);
    report["name"] = std::string("\xff\xfe bad");
    report["species"] = "霜河水獭";
    EXPECT_EQ(ReportText(report),
              "{\"zebra\":1,\"apple\":2.5,\"name\":\"\xef\xbf\xbd\xef\xbf\xbd bad\",\"species\":\"霜河水獭\"}\n");
}

}  // namespace
}  // namespace wk
