// Turns the program's XPM picture into a Windows icon file: the 48 x 48 picture itself with its 16
// colours, its transparent pixels in the icon's mask, and beside it 16, 32 and 256 pixel images
// in 32-bit colour with alpha, made from it by averaging each pixel's area of the picture, so that
// the title bar, the task bar and Explorer draw no blur of their own. The same picture always
// makes the same bytes. Usage: xpm_to_ico picture.xpm icon.ico
#include <algorithm>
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

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
};

// A square image of size pixels, row by row from the top.
using Image = std::vector<Rgba>;

// Where one pixel of a picture of source pixels across overlaps one of a picture of size pixels:
// in units of 1/size of a source pixel, the pixel i of the source spans [i * size, (i + 1) * size)
// and the pixel x of the result [x * source, (x + 1) * source).
int overlap(int i, int x, int source, int size) {
    const int start = std::max(i * size, x * source);
    const int end = std::min((i + 1) * size, (x + 1) * source);
    return std::max(end - start, 0);
}

std::uint8_t roundedQuotient(std::uint64_t sum, std::uint64_t total) {
    return static_cast<std::uint8_t>((sum + total / 2) / total);
}

// Each pixel of the result is the average of the part of the picture it covers, weighted by the
// area and by the opacity of each pixel there, so that transparent pixels lend it no colour.
Image resampled(const Picture& picture, int size) {
    const int source = picture.width;
    Image image;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint64_t covered = 0;
            std::uint64_t red = 0;
            std::uint64_t green = 0;
            std::uint64_t blue = 0;
            for (int j = y * source / size; j < source && j * size < (y + 1) * source; ++j) {
                for (int i = x * source / size; i < source && i * size < (x + 1) * source; ++i) {
                    const int index = picture.pixels[j][i];
                    const std::uint64_t weight = static_cast<std::uint64_t>(
                        overlap(i, x, source, size) * overlap(j, y, source, size));
                    if (index < 0 || weight == 0) {
                        continue;
                    }
                    const std::uint32_t rgb = picture.palette[index];
                    covered += weight;
                    red += weight * ((rgb >> 16) & 0xFF);
                    green += weight * ((rgb >> 8) & 0xFF);
                    blue += weight * (rgb & 0xFF);
                }
            }
            const std::uint64_t area = static_cast<std::uint64_t>(source) * source;
            Rgba pixel;
            pixel.alpha = roundedQuotient(covered * 255, area);
            if (pixel.alpha != 0) {
                pixel.red = roundedQuotient(red, covered);
                pixel.green = roundedQuotient(green, covered);
                pixel.blue = roundedQuotient(blue, covered);
            }
            image.push_back(pixel);
        }
    }
    return image;
}

void putBitmapHeader(std::string& image, int size, int bitsPerPixel, std::uint32_t dataSize,
                     std::uint32_t colours) {
    put32(image, 40);
    put32(image, static_cast<std::uint32_t>(size));
    put32(image, static_cast<std::uint32_t>(size * 2)); // colours and mask
    put16(image, 1);
    put16(image, static_cast<std::uint16_t>(bitsPerPixel));
    put32(image, 0);
    put32(image, dataSize);
    put32(image, 0);
    put32(image, 0);
    put32(image, colours);
    put32(image, 0);
}

// A 32-bit image: the colours with their opacity, and a mask that leaves out what is wholly
// transparent, for whatever reads the mask alone.
std::string colourImage(const Image& pixels, int size) {
    const int maskRow = (size + 31) / 32 * 4;
    std::string image;
    putBitmapHeader(image, size, 32, static_cast<std::uint32_t>((size * 4 + maskRow) * size), 0);
    for (int y = size - 1; y >= 0; --y) { // bitmaps run bottom-up
        for (int x = 0; x < size; ++x) {
            const Rgba& pixel = pixels[y * size + x];
            image.push_back(static_cast<char>(pixel.blue));
            image.push_back(static_cast<char>(pixel.green));
            image.push_back(static_cast<char>(pixel.red));
            image.push_back(static_cast<char>(pixel.alpha));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            if (pixels[y * size + x].alpha == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        image += row;
    }
    return image;
}

std::string iconImage(const Picture& picture) {
    constexpr int kColours = 16;
    const int colourRow = (picture.width * 4 + 31) / 32 * 4;
    const int maskRow = (picture.width + 31) / 32 * 4;
    std::string image;
    putBitmapHeader(image, picture.width, 4,
                    static_cast<std::uint32_t>((colourRow + maskRow) * picture.height), kColours);
    for (int i = 0; i < kColours; ++i) {
        const std::uint32_t rgb =
            i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : 0;
        image.push_back(static_cast<char>(rgb & 0xFF));
        image.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        image.push_back(static_cast<char>((rgb >> 16) & 0xFF));
        image.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) { // bitmaps run bottom-up
        std::string row(colourRow, '\0');
        for (int x = 0; x < picture.width; ++x) {
            const int index = std::max(picture.pixels[y][x], 0);
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
        image += row;
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[y][x] < 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        image += row;
    }
    return image;
}

struct Entry {
    int size;
    int colours; // 0 for more than 256
    int bitsPerPixel;
    std::string image;
};

std::string iconFile(const std::vector<Entry>& entries) {
    std::string file;
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<std::uint16_t>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const Entry& entry : entries) {
        file.push_back(static_cast<char>(entry.size & 0xFF)); // 256 is written 0
        file.push_back(static_cast<char>(entry.size & 0xFF));
        file.push_back(static_cast<char>(entry.colours));
        file.push_back(0);
        put16(file, 1);
        put16(file, static_cast<std::uint16_t>(entry.bitsPerPixel));
        put32(file, static_cast<std::uint32_t>(entry.image.size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(entry.image.size());
    }
    for (const Entry& entry : entries) {
        file += entry.image;
    }
    return file;
}

Entry madeFrom(const Picture& picture, int size) {
    return {size, 0, 32, colourImage(resampled(picture, size), size)};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: xpm_to_ico picture.xpm icon.ico\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const Picture picture = readXpm(in);
    if (picture.palette.size() > 16) {
        std::cerr << "xpm_to_ico: more than 16 colours\n";
        return 1;
    }
    if (picture.width != picture.height) {
        std::cerr << "xpm_to_ico: the picture is not square\n";
        return 1;
    }
    const std::vector<Entry> entries = {
        madeFrom(picture, 16),
        madeFrom(picture, 32),
        {picture.width, 16, 4, iconImage(picture)},
        madeFrom(picture, 256),
    };
    std::ofstream(argv[2], std::ios::binary) << iconFile(entries);
    return 0;
}
