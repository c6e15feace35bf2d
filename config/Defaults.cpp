#include "config/Defaults.h"

#include "config/YesNo.h"
#include "runtime/Numbers.h"

namespace zr {

namespace {
constexpr int kFormFeed = 12;
constexpr int kDefaultColor1 = 7;
constexpr int kDefaultColor2 = 0;
}  // namespace

void applyDefaultCodes(ConfigRecord& record) {
    record.printerInit().clear();
    record.printerTopOfForm() = oneByte(kFormFeed);
    record.normalToCompressed().clear();
    record.compressedToNormal().clear();
}

void applyDefaultSettings(ConfigRecord& record) {
    record.color1() = numberText(kDefaultColor1);
    record.color2() = numberText(kDefaultColor2);
    record.colorOn() = answer::kNo;
    record.brandPc() = answer::kYes;
}

ConfigRecord defaultRecord() {
    ConfigRecord record;
    applyDefaultCodes(record);
    applyDefaultSettings(record);
    return record;
}

}  // namespace zr
