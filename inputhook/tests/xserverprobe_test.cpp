// The probe that tells Xwayland from a native X server: the device list it
// reads without the XInput library, hand-made replies and a private Xvfb,
// which turns "Xwayland" once it carries a device named as Xwayland names
// its own.
#include "inputhook/backendchoice.h"
#include "platform/testing/privatexserver.h"

#include <xcb/xinput.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using tastfang::namesXwaylandDevice;
using tastfang::XServer;

namespace {

struct Device {
    std::string name;
    std::vector<std::vector<uint8_t>> classes; // each record as sent, its length at byte 1
};

std::vector<uint8_t> reply(const std::vector<Device>& devices)
{
    std::vector<uint8_t> r(32, 0);
    r[0] = 1;
    r[8] = uint8_t(devices.size());
    for (const Device& d : devices) {
        const uint8_t info[8] = {0, 0, 0, 0, 7, uint8_t(d.classes.size()), 0, 0};
        r.insert(r.end(), info, info + 8);
    }
    for (const Device& d : devices)
        for (const auto& c : d.classes)
            r.insert(r.end(), c.begin(), c.end());
    for (const Device& d : devices) {
        r.push_back(uint8_t(d.name.size()));
        r.insert(r.end(), d.name.begin(), d.name.end());
    }
    r.resize((r.size() + 3) / 4 * 4, 0);
    return r;
}

const std::vector<uint8_t> kKeys = {0, 8, 8, 255, 248, 0, 0, 0};
const std::vector<uint8_t> kButtons = {1, 4, 10, 0};
const std::vector<uint8_t> kValuators = {2, 20, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0};

TEST(XServerProbe, DeviceListTable)
{
    const Device core{"Virtual core pointer", {kButtons, kValuators}};
    const Device keyboard{"Virtual core keyboard", {kKeys}};
    const Device xwayland{"xwayland-pointer:13", {kButtons, kValuators}};
    const std::vector<uint8_t> full = reply({core, keyboard, xwayland});
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        bool want;
    };
    std::vector<Row> rows = {
        {"native devices only", reply({core, keyboard}), false},
        {"an Xwayland device after others' class records", full, true},
        {"an Xwayland device first", reply({xwayland, core}), true},
        {"the prefix inside a name is no Xwayland device", reply({{"my xwayland-pointer", {}}}), false},
        {"no devices", reply({}), false},
        {"header cut short", std::vector<uint8_t>(full.begin(), full.begin() + 20), false},
        {"names cut short", std::vector<uint8_t>(full.begin(), full.end() - 12), false},
    };
    std::vector<uint8_t> zeroLength = reply({{"a", {kKeys}}, xwayland});
    zeroLength[32 + 16 + 1] = 0; // a class record that claims no length
    rows.push_back({"a class record of length 0", zeroLength, false});
    std::vector<uint8_t> tooLong = reply({{"a", {kKeys}}, xwayland});
    tooLong[32 + 16 + 1] = 255; // a class record that runs past the end
    rows.push_back({"a class record past the end", tooLong, false});
    for (const Row& row : rows)
        EXPECT_EQ(namesXwaylandDevice(row.bytes.data(), row.bytes.size()), row.want) << row.name;
}

// Adds a master device pair named name ("name pointer", "name keyboard").
bool addMaster(xcb_connection_t* c, const std::string& name)
{
    free(xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    std::vector<uint8_t> change(8 + (name.size() + 3) / 4 * 4, 0);
    const uint16_t words = uint16_t(change.size() / 4);
    const uint16_t length = uint16_t(name.size());
    change[0] = XCB_INPUT_HIERARCHY_CHANGE_TYPE_ADD_MASTER;
    std::memcpy(&change[2], &words, 2);
    std::memcpy(&change[4], &length, 2);
    change[6] = 1; // send core events
    change[7] = 1; // enabled
    std::memcpy(&change[8], name.data(), name.size());
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_change_hierarchy_checked(
                                 c, 1, reinterpret_cast<const xcb_input_hierarchy_change_t*>(change.data())));
    free(error);
    return error == nullptr;
}

TEST(XServerProbe, PrivateServer)
{
    platform::testing::PrivaterXServer server;
    ASSERT_FALSE(server.name().isEmpty()) << "Xvfb did not start";
    const std::string display = server.name().toStdString();
    EXPECT_EQ(tastfang::probeXServer(display), XServer::Native);

    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    ASSERT_TRUE(addMaster(c, "xwayland-probe"));
    EXPECT_EQ(tastfang::probeXServer(display), XServer::Xwayland);
    xcb_disconnect(c);
}

TEST(XServerProbe, DisplayNobodyServes)
{
    EXPECT_EQ(tastfang::probeXServer("no-such-host.invalid:0"), XServer::Unreachable);
}

} // namespace
