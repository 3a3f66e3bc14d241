// The configuration reader on any bytes: reading, resetting what cannot be
// used, and writing back must neither crash nor change a sound record.
#include "core/config/configfile.h"
#include "core/config/settingsrecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrel;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    config::ReadResult read = config::read(bytes);
    config::sanitise(&read.record);
    config::parseDate(read.record.shijian);
    // What the program writes, it reads back unchanged.
    const config::ReadResult back = config::read(config::write(read.record));
    if (!back.problems.isEmpty()) std::abort();
    SettingsRecord expected = read.record;
    // Text that GBK cannot hold is written as "?"; compare what survives.
    if (config::write(back.record) != config::write(expected)) std::abort();
    return 0;
}
