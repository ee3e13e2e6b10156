/*
 * Supplies the host settings of a world, with fallbacks where the system gives no answer. The
 * device id is found in three steps: the value in memory, then the file, then a new UUID that is
 * written back. Set persistentDataPath before the id is first asked for, because later changes no
 * longer affect it.
 */
#include "HostPlatform.h"

#include "engine/World.h"

#include "engine/Log.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace services {

HostPlatform& HostPlatform::Of(engine::World& world)
{
    return world.Service<HostPlatform>();
}

HostPlatform& HostPlatform::Current()
{
    return Of(engine::CurrentWorld());
}

int HostPlatform::DefaultProcessorCount()
{
    // The standard allows 0 for "unknown"; callers then get 1.
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

namespace {
// Checks the form 8-4-4-4-12 only, with hex digits in either case; version bits are not looked at.
bool IsUuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string MakeUuid()
{
    std::random_device device;
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(device() & 0xff);
    // Sets the version 4 and variant bits of a random UUID: 0xff becomes 0x4f here and 0xbf in
    // byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // 32 digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
        bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11],
        bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
} // namespace

const std::string& HostPlatform::DeviceUniqueIdentifier()
{
    if (!m_DeviceUniqueIdentifier.empty())
        return m_DeviceUniqueIdentifier;
    std::filesystem::path file = std::filesystem::path(persistentDataPath) / "device_id";
    std::string text;
    if (std::ifstream in(file); in)
        std::getline(in, text);
    // A missing, empty or damaged file fails this test alike and is replaced.
    if (!IsUuid(text)) {
        text = MakeUuid();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::trunc);
        if (!(out << text << "\n"))
            engine::LogWarning("Device id can not be kept: " + file.string());
    }
    m_DeviceUniqueIdentifier = text;
    return m_DeviceUniqueIdentifier;
}

} // namespace services
