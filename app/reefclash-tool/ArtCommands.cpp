// reefclash-tool art sheet OUT.png [KEY_PREFIX]: a contact sheet of the art library, so
// artists and developers can see every entry the way the engine bakes it.
//
// Every entry whose key starts with KEY_PREFIX (all of them by default) is baked with the
// engine's own baker (ArtEntry::baked) at one scale for the whole sheet, so sizes compare,
// and laid out in rows in key order with its key underneath. After the parts of each fish
// (art/fish/<id>/body, tail, fin_back, fin_front) come the fish assembled from them as the
// rig hangs them (fin_back, tail at "hip", body, fin_front at "fin", blade at "blade"),
// once with each blade level, so the assembled fish can be judged. The order is printed,
// one line per cell.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ToolCommands.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArt.h"
#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace reef::tool {

namespace {

struct SheetOptions {
    std::string out;
    std::string prefix;
    std::string regex;      // when set, keys must also match it (ECMAScript, whole key)
    std::string folder = ArtLibrary::DefaultFolder();
    float scale = 64;       // pixels per art unit
    int width = 1800;       // sheet width in pixels
    bool rigs = true;
    bool anchors = false;
    bool labels = true;
    bool stats = false;     // print what baking each entry costs at its own bake scale
    std::string background = "sea";
};

struct Cell {
    std::string label;
    PixelImage image;
    Rect bounds;                       // art units the image covers
    std::vector<ArtAnchor> anchors;    // drawn as marks with --anchors
};

// A copy of the entry's drawing at another bake scale (the caches are not copied).
std::unique_ptr<ArtEntry> CopyAt(const ArtEntry& e, float scale) {
    auto copy = std::make_unique<ArtEntry>();
    copy->key = e.key;
    copy->shapes = e.shapes;
    copy->anchors = e.anchors;
    copy->bakeScale = scale;
    return copy;
}

void AppendMoved(ArtEntry& into, const ArtEntry& part, Vector2 offset) {
    for (ArtShape s : part.shapes) {
        for (Polyline& c : s.contours)
            for (Vector2& p : c) p = p + offset;
        if (s.fill) {
            s.fill->from = s.fill->from + offset;
            s.fill->to = s.fill->to + offset;
        }
        into.shapes.push_back(std::move(s));
    }
}

// The fish `id` as the rig hangs its parts, holding blade level `level` (0: no blade).
std::unique_ptr<ArtEntry> Assemble(const ArtLibrary& lib, const std::string& id, int level) {
    const std::string base = "art/fish/" + id;
    const ArtEntry* body = lib.Find(base + "/body");
    if (!body) return nullptr;
    auto at = [&](const char* anchor) { return body->Anchor(anchor).value_or(Vector2{}); };
    auto rig = std::make_unique<ArtEntry>();
    rig->key = base + (level ? " + blade " + std::to_string(level) : " (rig)");
    if (const ArtEntry* p = lib.Find(base + "/fin_back")) AppendMoved(*rig, *p, at("fin"));
    if (const ArtEntry* p = lib.Find(base + "/tail")) AppendMoved(*rig, *p, at("hip"));
    AppendMoved(*rig, *body, {});
    if (const ArtEntry* p = lib.Find(base + "/fin_front")) AppendMoved(*rig, *p, at("fin"));
    if (level > 0)
        if (const ArtEntry* p = lib.Find("art/blade/" + id + "/" + std::to_string(level)))
            AppendMoved(*rig, *p, at("blade"));
    rig->anchors = body->anchors;
    return rig;
}

Cell Bake(const ArtEntry& e, float scale, const std::string& label) {
    std::unique_ptr<ArtEntry> copy = CopyAt(e, scale);
    Cell cell;
    cell.label = label;
    cell.image = copy->baked();
    cell.bounds = copy->BakedBounds();
    cell.anchors = e.anchors;
    return cell;
}

void Blend(PixelImage& dst, const PixelImage& src, int ox, int oy, Color32 tint = Color32(255, 255, 255, 255)) {
    for (int y = 0; y < src.height; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst.width) continue;
            Color32 s = src.At(x, y) * tint;
            if (s.a == 0) continue;
            Color32& d = dst.At(dx, dy);
            float a = s.a / 255.0f;
            auto mix = [a](uint8_t from, uint8_t to) { return static_cast<uint8_t>(std::lround(from + (to - from) * a)); };
            d = {mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), 255};
        }
    }
}

void FillRect(PixelImage& img, int x0, int y0, int w, int h, Color32 c) {
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) img.At(x, y) = c;
}

Color32 Background(const std::string& name, int y, int height) {
    if (name == "light") return {236, 240, 244, 255};
    if (name == "dark") return {28, 30, 38, 255};
    // "sea": the arena's blue, lighter at the top.
    float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0;
    auto lerp = [t](int a, int b) { return static_cast<uint8_t>(a + (b - a) * t); };
    return {lerp(46, 16), lerp(132, 70), lerp(186, 120), 255};
}

int RunSheet(const SheetOptions& o) {
    ArtLibrary lib;
    if (lib.LoadDirectory(o.folder) == 0) {
        std::cerr << "art sheet: no art in " << o.folder << "\n";
        return 1;
    }
    std::vector<std::string> keys;
    std::regex pattern(o.regex.empty() ? ".*" : o.regex);
    for (const std::string& k : lib.Keys())
        if (k.compare(0, o.prefix.size(), o.prefix) == 0 && std::regex_match(k, pattern)) keys.push_back(k);
    if (keys.empty()) {
        std::cerr << "art sheet: no key starts with \"" << o.prefix << "\"\n";
        return 1;
    }

    if (o.stats) {
        // What the game pays at start-up (ArtLibrary::BakeAll) for these entries.
        double total = 0;
        long pixels = 0;
        for (const std::string& k : keys) {
            std::unique_ptr<ArtEntry> copy = CopyAt(*lib.Find(k), lib.Find(k)->bakeScale);
            auto t0 = std::chrono::steady_clock::now();
            const PixelImage& img = copy->baked();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            size_t triangles = copy->mesh().indices.size() / 3;
            total += ms;
            pixels += static_cast<long>(img.width) * img.height;
            std::cout << "bake\t" << k << "\t" << img.width << "x" << img.height << "\t" << triangles << " triangles\t" << ms
                      << " ms\n";
        }
        std::cout << "bake total: " << keys.size() << " entries, " << pixels << " px, " << total << " ms\n";
    }

    std::vector<Cell> cells;
    for (size_t i = 0; i < keys.size(); ++i) {
        cells.push_back(Bake(*lib.Find(keys[i]), o.scale, keys[i]));
        // After the last part of a fish, the fish assembled from its parts.
        const std::string& k = keys[i];
        const std::string fishRoot = "art/fish/";
        if (!o.rigs || k.compare(0, fishRoot.size(), fishRoot) != 0) continue;
        size_t slash = k.find('/', fishRoot.size());
        if (slash == std::string::npos) continue;
        std::string id = k.substr(fishRoot.size(), slash - fishRoot.size());
        bool lastOfFish = i + 1 == keys.size() || keys[i + 1].compare(0, fishRoot.size() + id.size() + 1,
                                                                       fishRoot + id + "/") != 0;
        if (!lastOfFish) continue;
        for (int level = 0; level <= 3; ++level)
            if (auto rig = Assemble(lib, id, level)) cells.push_back(Bake(*rig, o.scale, rig->key));
    }

    SdlTextRenderer text;
    const bool labels = o.labels && text.ok();
    TextStyle style;
    style.pixelSize = 12;
    const int pad = 10, labelHeight = labels ? text.LineHeight(style) + 2 : 0;

    // Rows: cells side by side until the sheet width.
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    std::vector<PixelImage> labelImages(cells.size());
    int x = pad, y = pad, rowHeight = 0, sheetWidth = o.width;
    for (size_t i = 0; i < cells.size(); ++i) {
        int labelWidth = 0;
        if (labels) {
            text.Rasterize(cells[i].label, style, labelImages[i]);
            labelWidth = labelImages[i].width;
        }
        int w = std::max({cells[i].image.width, labelWidth, 24});
        int h = cells[i].image.height + labelHeight;
        if (x + w + pad > sheetWidth && x > pad) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        sheetWidth = std::max(sheetWidth, w + 2 * pad);
        placed.push_back({x, y, w, h});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    const int sheetHeight = y + rowHeight + pad;

    PixelImage sheet(sheetWidth, sheetHeight);
    for (int row = 0; row < sheetHeight; ++row)
        for (int col = 0; col < sheetWidth; ++col) sheet.At(col, row) = Background(o.background, row, sheetHeight);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const Placed& p = placed[i];
        int ix = p.x + (p.w - c.image.width) / 2;
        Blend(sheet, c.image, ix, p.y);
        if (o.anchors) {
            for (const ArtAnchor& a : c.anchors) {
                int ax = ix + static_cast<int>(std::lround((a.position.x - c.bounds.x) / c.bounds.width * c.image.width));
                int ay = p.y + static_cast<int>(std::lround((c.bounds.yMax() - a.position.y) / c.bounds.height * c.image.height));
                FillRect(sheet, ax - 3, ay, 7, 1, {255, 0, 255, 255});
                FillRect(sheet, ax, ay - 3, 1, 7, {255, 0, 255, 255});
            }
        }
        if (labels) Blend(sheet, labelImages[i], p.x + (p.w - labelImages[i].width) / 2, p.y + c.image.height + 1);
        std::cout << i << "\t" << c.label << "\t" << c.image.width << "x" << c.image.height << "\n";
    }
    if (!PngFile::Write(o.out, sheet)) {
        std::cerr << "art sheet: could not write " << o.out << "\n";
        return 1;
    }
    std::cout << "art sheet: " << cells.size() << " cells, " << sheetWidth << "x" << sheetHeight << " px, " << o.out
              << "\n";
    return 0;
}

}  // namespace

void RegisterArtCommands(CLI::App& app, int& exitCode) {
    CLI::App* art = app.add_subcommand("art", "Vector art");
    art->require_subcommand(1);
    CLI::App* sheet = art->add_subcommand("sheet", "Bake art entries into one contact-sheet PNG");
    auto o = std::make_shared<SheetOptions>();
    sheet->add_option("OUT", o->out, "PNG file to write")->required();
    sheet->add_option("KEY_PREFIX", o->prefix, "only keys starting with this (all by default)");
    sheet->add_option("--match", o->regex, "only keys matching this regular expression (whole key)");
    sheet->add_option("--folder", o->folder, "art folder")->capture_default_str();
    sheet->add_option("--scale", o->scale, "pixels per art unit (a fish body is about 1.3 units tall)")
        ->capture_default_str();
    sheet->add_option("--width", o->width, "sheet width in pixels")->capture_default_str();
    sheet->add_option("--background", o->background, "sea, light or dark")->capture_default_str();
    sheet->add_flag("--anchors", o->anchors, "mark every anchor with a magenta cross");
    sheet->add_flag("--stats", o->stats, "print the size, triangles and bake time of every entry at its bake scale");
    sheet->add_flag("!--no-rigs", o->rigs, "leave out the fish assembled from their rig parts");
    sheet->add_flag("!--no-labels", o->labels, "leave out the keys under the cells");
    sheet->callback([o, &exitCode] {
        Log::SetConsole(false);
        exitCode = RunSheet(*o);
    });
}

}  // namespace reef::tool
