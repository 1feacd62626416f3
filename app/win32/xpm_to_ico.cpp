// Turns the program's XPM picture into a Windows icon file: one 48 x 48 image with 16 colours,
// its transparent pixels in the icon's mask. Usage: xpm_to_ico picture.xpm icon.ico
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rows run top to bottom. Transparency has no palette entry, so the palette's size counts opaque
// colours only.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;   // 0x00RRGGBB
    std::vector<std::vector<int>> pixels; // palette index, -1 for transparent
};

// Takes at most one string from a line, between its first and last quote. A line with a single
// quote gives nothing, as both searches then find the same place.
std::vector<std::string> quotedStrings(std::istream& in) {
    std::vector<std::string> strings;
    for (std::string line; std::getline(in, line);) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (open != std::string::npos && close > open) {
            strings.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return strings;
}

// Relies on the order of the strings: sizes, colours, then rows. With "48 48 5 1", string 0 holds
// the sizes, 1 to 5 the colours and 6 to 53 the rows. at() throws if one is missing.
Picture readXpm(std::istream& in) {
    const std::vector<std::string> strings = quotedStrings(in);
    Picture picture;
    int colours = 0;
    int charsPerPixel = 0;
    std::istringstream(strings.at(0)) >> picture.width >> picture.height >> colours >>
        charsPerPixel;
    std::map<std::string, int> indexOf;
    for (int i = 0; i < colours; ++i) {
        const std::string& entry = strings.at(1 + i);
        // Cut by length, not at a space, because a space may itself be a key.
        const std::string key = entry.substr(0, charsPerPixel);
        const std::string colour = entry.substr(entry.rfind(' ') + 1);
        if (colour == "None") {
            indexOf[key] = -1;
            continue;
        }
        // Taken from the palette's size and not from i, so a "None" entry leaves no gap in the
        // numbering.
        indexOf[key] = static_cast<int>(picture.palette.size());
        // Drops the "#" and reads the rest as hexadecimal: "#FF8000" becomes 0xFF8000.
        picture.palette.push_back(std::stoul(colour.substr(1), nullptr, 16));
    }
    for (int y = 0; y < picture.height; ++y) {
        const std::string& row = strings.at(1 + colours + y);
        std::vector<int> line;
        for (int x = 0; x < picture.width; ++x) {
            line.push_back(indexOf.at(row.substr(x * charsPerPixel, charsPerPixel)));
        }
        picture.pixels.push_back(line);
    }
    return picture;
}

// Low byte first, whatever the machine's own order: 0x1234 is written as 34 12.
void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Lays out a 40-byte bitmap header, 16 palette entries, the colour rows and then the mask rows.
std::string iconImage(const Picture& picture) {
    constexpr int kColours = 16;
    // Both kinds of row are padded to a multiple of four bytes: a width of 48 gives 24 bytes at
    // four bits a pixel and 8 bytes for the mask.
    const int colourRow = (picture.width * 4 + 31) / 32 * 4;
    const int maskRow = (picture.width + 31) / 32 * 4;
    std::string image;
    put32(image, 40);
    put32(image, static_cast<std::uint32_t>(picture.width));
    // An icon's header counts the colour and mask rows together, so a height of 48 is written as
    // 96.
    put32(image, static_cast<std::uint32_t>(picture.height * 2));
    put16(image, 1);
    put16(image, 4);
    put32(image, 0);
    put32(image, static_cast<std::uint32_t>((colourRow + maskRow) * picture.height));
    put32(image, 0);
    put32(image, 0);
    put32(image, kColours);
    put32(image, 0);
    for (int i = 0; i < kColours; ++i) {
        // The header promises 16 entries, so a shorter palette is filled up with black to keep the
        // pixels at the right offset.
        const std::uint32_t rgb =
            i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : 0;
        // Entries are stored blue, green, red, then a zero byte.
        image.push_back(static_cast<char>(rgb & 0xFF));
        image.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        image.push_back(static_cast<char>((rgb >> 16) & 0xFF));
        image.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) { // bitmaps run bottom-up
        std::string row(colourRow, '\0');
        for (int x = 0; x < picture.width; ++x) {
            // A transparent pixel takes index 0 here; its mask bit is what hides it.
            const int index = std::max(picture.pixels[y][x], 0);
            // Two pixels share a byte, the left one in the high half: indexes 3 and 10 give 0x3A.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        image += row;
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[y][x] < 0) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        image += row;
    }
    return image;
}

// Puts a 6-byte directory and one 16-byte entry before the image.
std::string iconFile(const Picture& picture) {
    const std::string image = iconImage(picture);
    std::string file;
    put16(file, 0);
    put16(file, 1);
    put16(file, 1);
    file.push_back(static_cast<char>(picture.width));
    file.push_back(static_cast<char>(picture.height));
    file.push_back(16);
    file.push_back(0);
    put16(file, 1);
    put16(file, 4);
    put32(file, static_cast<std::uint32_t>(image.size()));
    // The image's offset, 6 + 16 bytes; it changes if anything is added above.
    put32(file, 22);
    return file + image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: xpm_to_ico picture.xpm icon.ico\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const Picture picture = readXpm(in);
    // An index has only four bits in the image, so a seventeenth colour would spill into the
    // neighbouring pixel. Transparency does not count towards the limit.
    if (picture.palette.size() > 16) {
        std::cerr << "xpm_to_ico: more than 16 colours\n";
        return 1;
    }
    // Binary mode keeps Windows from expanding each 0x0A byte to CR LF, which would shift the
    // data.
    std::ofstream(argv[2], std::ios::binary) << iconFile(picture);
    return 0;
}
