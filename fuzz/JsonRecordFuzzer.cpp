// libFuzzer target: a back-end answer or a downloaded configuration as JSON text. Reads it as the
// response envelope and its payload as a typed result record, and as a view configuration, then
// writes the records back.

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "framework/QViewConfig.h"
#include "services/http/XHttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

enum class Kind { None = 0, Pier = 3 };

struct Item {
    int64_t id = 0;
    uint64_t mask = 0;
    float height = 0;
    double length = 0;
    bool visible = false;
    Kind kind = Kind::None;
    std::string name;
    std::vector<int> levels;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("id", &Item::id), JsonField("mask", &Item::mask),
            JsonField("height", &Item::height), JsonField("length", &Item::length),
            JsonField("visible", &Item::visible), JsonField("kind", &Item::kind), JsonField("name", &Item::name),
            JsonField("levels", &Item::levels) };
    }
};

struct Group {
    std::string title;
    std::vector<Item> items;
    std::vector<std::vector<std::string>> tags;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("title", &Group::title), JsonField("items", &Group::items),
            JsonField("tags", &Group::tags) };
    }
};

class FuzzResult : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = XHttpResponseDataSplit;
    std::vector<Group> result;
    Item first;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &FuzzResult::result), JsonField("first", &FuzzResult::first) };
    }
    XHTTP_RESULT_RECORD(FuzzResult)
};

// The same fields as a plain record, read straight from the text.
struct FuzzPage {
    std::vector<Group> result;
    Item first;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &FuzzPage::result), JsonField("first", &FuzzPage::first) };
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::LogCapture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Trellis::Runtime::XHttpResponse response;
    if (Trellis::Runtime::XHttpResponse::Parse(text, response))
        if (const nlohmann::json* ext = response.ext.As<nlohmann::json>()) {
            FuzzResult record;
            if (record.ReadJson(*ext))
                (void)record.WriteJson().dump();
        }
    FuzzPage direct;
    if (ParseJsonRecord(text, direct))
        (void)WriteJsonRecord(direct).dump();
    if (auto config = QViewConfig::FromJson(text))
        (void)WriteJsonRecord(*config).dump();
    return 0;
}
