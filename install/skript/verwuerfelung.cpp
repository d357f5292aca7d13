#include "install/skript/verwuerfelung.h"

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

// Where byte i of a text of this length stands once permuted.
qsizetype platz(qsizetype i, qsizetype laenge)
{
    const qsizetype voll = laenge - laenge % kBlock;
    return i < voll ? i - i % kBlock + kZiel[size_t(i % kBlock)] : i;
}

} // namespace

QByteArray verwuerfele(const QByteArray& klartext)
{
    QByteArray aus(klartext.size(), '\0');
    for (qsizetype i = 0; i < klartext.size(); ++i)
        aus[platz(i, klartext.size())] = char(hin(static_cast<unsigned char>(klartext.at(i))));
    return aus;
}

QByteArray entwuerfele(const QByteArray& verwuerfelt)
{
    QByteArray aus(verwuerfelt.size(), '\0');
    for (qsizetype i = 0; i < verwuerfelt.size(); ++i)
        aus[i] = char(zurueck(static_cast<unsigned char>(verwuerfelt.at(platz(i, verwuerfelt.size())))));
    return aus;
}

} // namespace installer
