/*
 * Builds a small scene in FakeHost's engine and checks the JSON text that SceneDump makes of it,
 * first by parsing the text and comparing it object by object, then by asking for a file at a path
 * that cannot exist. The canvas, camera and sprite come with FakeHost, so the expected names,
 * order and rectangles depend on that shared scene. The first test adds just the objects needed to
 * show which ones are listed and where.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "fake_host.h"
#include "platform/automation/scene_dump.h"

using namespace engine;

TEST(SceneDump, ListsEveryObjectInTreeOrderWithItsFields) {
    FakeHost h;
    Object* music = h.e.CreateObject("Music");
    music->KeepAcrossLoads();
    Object* internal = h.e.CreateObject("EngineOwn");
    internal->SetInternal(true);
    // The child carries no internal mark of its own, so its absence from the dump shows that the
    // whole subtree is skipped.
    h.e.CreateObject("Child", internal);
    h.e.Step(1.0 / 60.0);

    auto doc = nlohmann::json::parse(SceneDump::Json(h.e));
    EXPECT_EQ(doc["screen"], 0);
    const auto& objs = doc["objects"];
    std::vector<std::string> paths;
    for (const auto& o : objs) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/Title", "Canvas/Hidden",
                                               "MainCamera", "Thief", "Music"}))
        << "internal objects and what hangs below them are left out";

    // The indices from here on follow the path order checked above, so an object added to the
    // shared scene shifts them.
    const auto& panel = objs[1];
    EXPECT_EQ(panel["name"], "Panel");
    EXPECT_EQ(panel["shown"], true);
    // A rectangle is left, top, width and height: this one's centre is 440 + 200 = 640 and 560 +
    // 100 = 660.
    EXPECT_EQ(panel["rect"], nlohmann::json::parse("[440, 560, 400, 200]"));
    EXPECT_EQ(panel["image"], "sprites/ui/panel.svg");
    EXPECT_FALSE(panel.contains("text"));
    EXPECT_EQ(panel["components"], nlohmann::json::parse(R"(["RectTransform", "Image"])"));

    const auto& title = objs[2];
    EXPECT_EQ(title["text"], "Hello\nWorld");
    EXPECT_EQ(title["rect"], nlohmann::json::parse("[490, 610, 300, 100]"));
    EXPECT_FALSE(title.contains("image"));

    EXPECT_EQ(objs[3]["shown"], false);
    EXPECT_EQ(objs[0]["rect"], nlohmann::json::parse("[0, 0, 1080, 1920]"));
    EXPECT_EQ(objs[0]["components"], nlohmann::json::parse(R"(["Canvas"])"));

    const auto& camera = objs[4];
    EXPECT_FALSE(camera.contains("rect")) << "a camera draws nothing";
    EXPECT_EQ(camera["components"], nlohmann::json::parse(R"(["Camera"])"));

    const auto& thief = objs[5];
    EXPECT_EQ(thief["image"], "sprites/heistgrid/thief.svg");
    EXPECT_EQ(thief["rect"], nlohmann::json::parse("[636, 864, 192, 192]"));

    EXPECT_EQ(objs[6]["components"], nlohmann::json::array());
}

TEST(SceneDump, WriteReportsAFileItCannotMake) {
    FakeHost h;
    std::filesystem::path dir = h.dataDir / "dump_blocked";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A plain file takes the place where the dump needs a directory, so the path below it cannot
    // be made. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "x";
    std::string error;
    EXPECT_FALSE(SceneDump::Write(h.e, dir / "file" / "scene.json", error));
    EXPECT_NE(error.find("scene.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
