// The ad settings loader on any text: never throws, each problem names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "monetisation/ad_settings.h"
#include "refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  monetisation::AdSettingsLoad load = monetisation::parseAdSettings(text, "ads.json");
  fuzzcheck::eachNamesTheFile(load.errors, "ads.json");
  return 0;
}
