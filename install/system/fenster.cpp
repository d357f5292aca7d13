#include "install/system/fenster.h"

#include "platform/xcbhelpers.h"

#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

namespace installer::system {
namespace {

constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kEntfernen = 0;
constexpr uint32_t kHinzu = 1;
constexpr uint32_t kQuelleWerkzeug = 2; // a pager or other tool acting for the user

// Replies are taken with their refusals (a window gone meanwhile), which
// would otherwise pile up in an event queue nothing here reads.
using platform::checkedReply;

QByteArray rechnername()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name);
}

} // namespace

Fensterverwaltung::Fensterverwaltung(const QByteArray& display)
{
    int bildschirm = 0;
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &bildschirm);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return;
    }
    const xcb_window_t wurzel = platform::rootWindow(c, bildschirm);
    if (wurzel == XCB_NONE) {
        xcb_disconnect(c);
        return;
    }
    m_verbindung = c;
    m_wurzel = wurzel;
}

Fensterverwaltung::~Fensterverwaltung()
{
    if (m_verbindung)
        xcb_disconnect(m_verbindung);
}

uint32_t Fensterverwaltung::atom(const char* name)
{
    if (!m_verbindung)
        return XCB_ATOM_NONE;
    const auto gefunden = m_atome.constFind(QByteArray(name));
    if (gefunden != m_atome.cend())
        return *gefunden;
    const uint32_t a = platform::internAtom(m_verbindung, name);
    m_atome.insert(QByteArray(name), a);
    return a;
}

QList<uint32_t> Fensterverwaltung::eigenschaft32(uint32_t fenster, uint32_t name, uint32_t typ)
{
    QList<uint32_t> werte;
    if (!m_verbindung || name == XCB_ATOM_NONE)
        return werte;
    const auto antwort = checkedReply(m_verbindung, xcb_get_property(m_verbindung, 0, fenster, name, typ, 0, 4096),
                                      xcb_get_property_reply);
    if (!antwort || antwort->format != 32)
        return werte;
    const auto* daten = static_cast<const uint32_t*>(xcb_get_property_value(antwort.get()));
    const int anzahl = xcb_get_property_value_length(antwort.get()) / 4;
    for (int i = 0; i < anzahl; ++i)
        werte.append(daten[i]);
    return werte;
}

QByteArray Fensterverwaltung::eigenschaftText(uint32_t fenster, uint32_t name)
{
    if (!m_verbindung)
        return {};
    const auto antwort =
        checkedReply(m_verbindung, xcb_get_property(m_verbindung, 0, fenster, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                     xcb_get_property_reply);
    if (!antwort || antwort->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(antwort.get())),
                      xcb_get_property_value_length(antwort.get()));
}

bool Fensterverwaltung::fensterManagerAntwortet()
{
    const uint32_t pruef = atom("_NET_SUPPORTING_WM_CHECK");
    const QList<uint32_t> an = eigenschaft32(m_wurzel, pruef, XCB_ATOM_WINDOW);
    if (an.isEmpty() || an.first() == 0)
        return false;
    // A stale property of a window manager that has gone names a window
    // that no longer points at itself.
    const QList<uint32_t> zurueck = eigenschaft32(an.first(), pruef, XCB_ATOM_WINDOW);
    return !zurueck.isEmpty() && zurueck.first() == an.first();
}

bool Fensterverwaltung::unterstuetzt(uint32_t atomName)
{
    return eigenschaft32(m_wurzel, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(atomName);
}

QList<uint32_t> Fensterverwaltung::sichtbareFenster()
{
    QList<uint32_t> sichtbar;
    if (!m_verbindung)
        return sichtbar;
    if (fensterManagerAntwortet()) {
        const uint32_t wmState = atom("WM_STATE");
        const QList<uint32_t> liste = eigenschaft32(m_wurzel, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
        for (const uint32_t f : liste) {
            const QList<uint32_t> zustand = eigenschaft32(f, wmState, wmState);
            if (!zustand.isEmpty() && (zustand.first() == kNormalState || zustand.first() == kIconicState))
                sichtbar.append(f);
        }
        return sichtbar;
    }
    const auto baum = checkedReply(m_verbindung, xcb_query_tree(m_verbindung, m_wurzel), xcb_query_tree_reply);
    if (!baum)
        return sichtbar;
    const xcb_window_t* kinder = xcb_query_tree_children(baum.get());
    const int anzahl = xcb_query_tree_children_length(baum.get());
    for (int i = 0; i < anzahl; ++i) {
        const auto attr = checkedReply(m_verbindung, xcb_get_window_attributes(m_verbindung, kinder[i]),
                                       xcb_get_window_attributes_reply);
        if (attr && attr->map_state == XCB_MAP_STATE_VIEWABLE && !attr->override_redirect)
            sichtbar.append(kinder[i]);
    }
    return sichtbar;
}

qint64 Fensterverwaltung::prozessVon(uint32_t fenster)
{
    const QList<uint32_t> pid = eigenschaft32(fenster, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (pid.isEmpty() || pid.first() == 0)
        return -1;
    const QByteArray rechner = eigenschaftText(fenster, XCB_ATOM_WM_CLIENT_MACHINE);
    if (!rechner.isEmpty() && rechner != rechnername())
        return -1;
    return qint64(pid.first());
}

bool Fensterverwaltung::hatSichtbaresFenster(const QSet<qint64>& prozesse)
{
    const QList<uint32_t> fenster = sichtbareFenster();
    return std::any_of(fenster.cbegin(), fenster.cend(), [&](uint32_t f) { return prozesse.contains(prozessVon(f)); });
}

uint32_t Fensterverwaltung::ersterSichtbarerVon(qint64 pid)
{
    for (const uint32_t f : sichtbareFenster())
        if (prozessVon(f) == pid)
            return f;
    return 0;
}

bool Fensterverwaltung::istMinimiert(uint32_t fenster)
{
    if (eigenschaft32(fenster, atom("_NET_WM_STATE"), XCB_ATOM_ATOM).contains(atom("_NET_WM_STATE_HIDDEN")))
        return true;
    const uint32_t wmState = atom("WM_STATE");
    const QList<uint32_t> zustand = eigenschaft32(fenster, wmState, wmState);
    return !zustand.isEmpty() && zustand.first() == kIconicState;
}

bool Fensterverwaltung::kannMinimiertWerden(uint32_t fenster)
{
    const uint32_t erlaubt = atom("_NET_WM_ALLOWED_ACTIONS");
    const QList<uint32_t> aktionen = eigenschaft32(fenster, erlaubt, XCB_ATOM_ATOM);
    if (!aktionen.isEmpty())
        return aktionen.contains(atom("_NET_WM_ACTION_MINIMIZE"));
    const QList<uint32_t> typ = eigenschaft32(fenster, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    return !typ.contains(atom("_NET_WM_WINDOW_TYPE_DOCK")) && !typ.contains(atom("_NET_WM_WINDOW_TYPE_DESKTOP"));
}

void Fensterverwaltung::sendeAnWurzel(uint32_t fenster, uint32_t nachricht, const uint32_t (&daten)[5])
{
    xcb_client_message_event_t ereignis;
    std::memset(&ereignis, 0, sizeof ereignis);
    ereignis.response_type = XCB_CLIENT_MESSAGE;
    ereignis.format = 32;
    ereignis.window = fenster;
    ereignis.type = nachricht;
    for (int i = 0; i < 5; ++i)
        ereignis.data.data32[i] = daten[i];
    xcb_send_event(m_verbindung, 0, m_wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ereignis));
}

void Fensterverwaltung::setzeZustand(uint32_t fenster, bool hinzu, uint32_t erster, uint32_t zweiter)
{
    sendeAnWurzel(fenster, atom("_NET_WM_STATE"), {hinzu ? kHinzu : kEntfernen, erster, zweiter, kQuelleWerkzeug, 0});
}

void Fensterverwaltung::spuele()
{
    // A round trip, so that the server has the requests before we return.
    checkedReply(m_verbindung, xcb_get_input_focus(m_verbindung), xcb_get_input_focus_reply);
}

void Fensterverwaltung::minimiere(uint32_t fenster)
{
    if (!m_verbindung || !fenster)
        return;
    // ICCCM's request for the iconic state, which EWMH window managers honour.
    sendeAnWurzel(fenster, atom("WM_CHANGE_STATE"), {kIconicState, 0, 0, 0, 0});
    spuele();
}

void Fensterverwaltung::hebeAn(uint32_t fenster)
{
    if (!m_verbindung || !fenster)
        return;
    const uint32_t restack = atom("_NET_RESTACK_WINDOW");
    if (unterstuetzt(restack)) {
        sendeAnWurzel(fenster, restack, {kQuelleWerkzeug, XCB_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
    } else {
        const uint32_t oben = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_verbindung, fenster, XCB_CONFIG_WINDOW_STACK_MODE, &oben);
    }
    spuele();
}

void Fensterverwaltung::zeige(uint32_t fenster, Anzeigeart art)
{
    if (!m_verbindung || !fenster)
        return;
    const uint32_t vertikal = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const uint32_t waagerecht = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    switch (art) {
    case Anzeigeart::Normal:
    case Anzeigeart::Maximiert:
        // Mapping an iconic window asks the window manager to restore it.
        if (istMinimiert(fenster))
            xcb_map_window(m_verbindung, fenster);
        setzeZustand(fenster, art == Anzeigeart::Maximiert, vertikal, waagerecht);
        break;
    case Anzeigeart::Minimiert:
        minimiere(fenster);
        break;
    case Anzeigeart::Verborgen: {
        // ICCCM withdrawal: unmap, plus the synthetic notice for the window
        // manager.
        xcb_unmap_window(m_verbindung, fenster);
        char puffer[32] = {};
        xcb_unmap_notify_event_t ereignis;
        std::memset(&ereignis, 0, sizeof ereignis);
        ereignis.response_type = XCB_UNMAP_NOTIFY;
        ereignis.event = m_wurzel;
        ereignis.window = fenster;
        std::memcpy(puffer, &ereignis, std::min(sizeof ereignis, sizeof puffer));
        xcb_send_event(m_verbindung, 0, m_wurzel,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, puffer);
        break;
    }
    }
    spuele();
    hebeAn(fenster);
}

} // namespace installer::system
