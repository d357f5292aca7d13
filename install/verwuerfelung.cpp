#include "verwuerfelung.h"

#include <array>

namespace installer {

namespace {

// Blocks of eight bytes are permuted; a shorter tail keeps its order. Then
// every byte is XORed with 0x5A and rotated left by three bits.
constexpr int kBlock = 8;
constexpr std::array<int, kBlock> kZiel = {5, 2, 7, 0, 3, 6, 1, 4}; // byte i of a block goes to kZiel[i]
constexpr unsigned char kMaske = 0x5A;

unsigned char hin(unsigned char b)
{
    const unsigned x = unsigned(b ^ kMaske);
    return static_cast<unsigned char>(((x << 3) | (x >> 5)) & 0xFFu);
}

unsigned char zurueck(unsigned char b)
{
    const unsigned x = (unsigned(b) >> 3 | unsigned(b) << 5) & 0xFFu;
    return static_cast<unsigned char>(x ^ kMaske);
}

} // namespace

QByteArray verwuerfele(const QByteArray& klartext)
{
    QByteArray aus(klartext.size(), '\0');
    const qsizetype voll = klartext.size() - klartext.size() % kBlock;
    for (qsizetype i = 0; i < klartext.size(); ++i) {
        const qsizetype nach = i < voll ? i - i % kBlock + kZiel[size_t(i % kBlock)] : i;
        aus[nach] = char(hin(static_cast<unsigned char>(klartext.at(i))));
    }
    return aus;
}

QByteArray entwuerfele(const QByteArray& verwuerfelt)
{
    QByteArray aus(verwuerfelt.size(), '\0');
    const qsizetype voll = verwuerfelt.size() - verwuerfelt.size() % kBlock;
    for (qsizetype i = 0; i < verwuerfelt.size(); ++i) {
        const qsizetype von = i < voll ? i - i % kBlock + kZiel[size_t(i % kBlock)] : i;
        aus[i] = char(zurueck(static_cast<unsigned char>(verwuerfelt.at(von))));
    }
    return aus;
}

} // namespace installer
