// libFuzzer target: host command messages as the host delivers them to the view, one per line,
// through the command entry and the whole command table; each line is also read as a line of a
// stand-in host script.

#include "HostScript.h"

#include "app/APIManager.h"
#include "app/AppClasses.h"
#include "app/GobalToolManager.h"
#include "app/SceneManager.h"

#include "framework/Keystone.h"

#include "services/ExternalAudioManager.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::LogCapture log; // keeps the run quiet; nothing reads it
    engine::World world;
    RegisterAppClasses();
    Keystone* root = Keystone::Instance();
    Trellis::Runtime::ExternalAudioManager::Instance();
    auto* api = root->CreateManager<APIManager>();
    root->CreateManager<SceneManager>();
    root->CreateManager<GobalToolManager>();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        std::string_view line = input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        api->Endpoint()->ExecuteCommand(std::string(line));
        std::string error;
        HostScript::ParseLine(line, &error);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    world.Step(1.0f / 30.0f);
    return 0;
}
