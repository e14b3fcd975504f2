/*
 * Speaks to an X server over one xcb connection, mostly as request and reply pairs that wait for
 * the server's answer. Windows are found by walking the root window's children and asking each for
 * its properties, and the ids found that way are what requestClose() and grab() take. Pixels come
 * through a shared memory segment that is kept between grabs, or over the socket when the segment
 * cannot be had. The connection and the segment belong to the object, so the segment is let go
 * before the connection closes.
 */
#include "tests/support/display/DisplayClient.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <malloc.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller, hence free and not
// delete.
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// X counts property lengths in units of four bytes, so this reads at most 1024 bytes of a title.
constexpr quint32 kMaxTitleWords = 256;

// A grab of a window two screens wide is megabytes, allocated and freed many times a second
// while a test waits for the window to show something. Blocks that size are kept for the next
// grab instead of being mapped anew each time (a page fault for every page of each).
void keepGrabsMemory()
{
    // The initialiser of a static runs once per process, however many clients are made.
    static const bool kept = [] {
        // Blocks under 32 MiB now come from the heap, and up to 128 MiB may lie free at its top
        // before it is given back to the system.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        return true;
    }();
    Q_UNUSED(kept);
}

} // namespace

DisplayClient::DisplayClient(const QString& display)
{
    keepGrabsMemory();
    // With no name given and none in the environment m_connection stays null, which connected()
    // reports as false.
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_connection = xcb_connect(display.isEmpty() ? nullptr : display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that one must be disconnected too; so
    // the destructor tests the pointer and not connected().
    if (!connected())
        return;
    const ReplyPointer<xcb_shm_query_version_reply_t> shm(
        xcb_shm_query_version_reply(m_connection, xcb_shm_query_version(m_connection), nullptr));
    // An answer shows that the server knows the extension, not that it can reach this machine's
    // memory. The first attach in sharedSegment() settles that.
    m_sharedMemory = shm != nullptr;
}

DisplayClient::~DisplayClient()
{
    if (m_connection) {
        // Detaching is a request to the server, so it needs the connection still open.
        releaseSharedSegment();
        xcb_disconnect(m_connection);
    }
}

uchar* DisplayClient::sharedSegment(size_t bytes)
{
    if (!m_sharedMemory)
        return nullptr;
    // A segment that is large enough is used again: after a grab of 1,920,000 bytes, one of
    // 320,000 needs no new segment. The memory stays the client's, and the next grab writes over
    // it.
    if (m_segmentMemory && m_segmentBytes >= bytes)
        return m_segmentMemory;
    releaseSharedSegment();
    const int id = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        // Cleared for the rest of the object's life, so later grabs go straight to the socket
        // instead of failing here again.
        m_sharedMemory = false;
        return nullptr;
    }
    void* memory = ::shmat(id, nullptr, 0);
    m_segment = xcb_generate_id(m_connection);
    // The checked request waits for the server's verdict, so its attach is settled before the
    // segment is marked for removal below. The last argument, 0, lets the server write to it.
    xcb_generic_error_t* error =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, m_segment, quint32(id), 0));
    // Once both have it attached, the segment goes when both let go of it, even after a crash.
    ::shmctl(id, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1) || error) {
        std::free(error);
        if (memory != reinterpret_cast<void*>(-1))
            ::shmdt(memory);
        m_sharedMemory = false;
        return nullptr;
    }
    m_segmentMemory = static_cast<uchar*>(memory);
    m_segmentBytes = bytes;
    return m_segmentMemory;
}

void DisplayClient::releaseSharedSegment()
{
    if (!m_segmentMemory)
        return;
    xcb_shm_detach(m_connection, m_segment);
    // xcb only queues the detach; without the flush the server could hold the segment until some
    // later request is sent.
    xcb_flush(m_connection);
    ::shmdt(m_segmentMemory);
    // A null pointer makes a second call do nothing and makes sharedSegment() create a new
    // segment.
    m_segmentMemory = nullptr;
    m_segmentBytes = 0;
}

bool DisplayClient::connected() const
{
    return m_connection && xcb_connection_has_error(m_connection) == 0;
}

// The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE means that
// the request failed. Each call is a round trip.
quint32 DisplayClient::atom(const char* name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

QString DisplayClient::title(quint32 window)
{
    const ReplyPointer<xcb_get_property_reply_t> name(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"),
                                                0, kMaxTitleWords),
                               nullptr));
    // A property that is absent or of another type comes back with no bytes, and the older
    // WM_NAME, read as Latin-1, is tried next.
    if (name && xcb_get_property_value_length(name.get()) > 0)
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                 xcb_get_property_value_length(name.get()));
    const ReplyPointer<xcb_get_property_reply_t> plain(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, kMaxTitleWords),
        nullptr));
    if (plain)
        return QString::fromLatin1(static_cast<const char*>(xcb_get_property_value(plain.get())),
                                   xcb_get_property_value_length(plain.get()));
    return QString();
}

std::vector<DisplayClient::Window> DisplayClient::windowsOf(qint64 pid)
{
    std::vector<Window> windows;
    if (!connected())
        return windows;
    // Looked up before the loop, to spare three round trips for every window.
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    const xcb_atom_t protocolsAtom = atom("WM_PROTOCOLS");
    const xcb_atom_t deleteAtom = atom("WM_DELETE_WINDOW");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, screen->root), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        const ReplyPointer<xcb_get_property_reply_t> owner(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        // The process id is one 32-bit number, so a length other than 4 means that the window
        // names no process this way, and it is passed over.
        if (!owner || xcb_get_property_value_length(owner.get()) != 4
            || *static_cast<const quint32*>(xcb_get_property_value(owner.get())) != quint32(pid))
            continue;
        const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        // A window may vanish between the tree query and this one; its reply is then null and it
        // is left out.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Window shown;
        shown.id = window;
        shown.title = title(window);
        const ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        // Translating the window's own 0,0 gives its inner corner on the screen, whereas the
        // position in the geometry reply is that of the border's outer corner.
        const ReplyPointer<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, screen->root, 0, 0), nullptr));
        // If either answer is missing the window is still listed, with a null rectangle.
        if (geometry && origin)
            shown.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        const ReplyPointer<xcb_get_property_reply_t> protocols(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, protocolsAtom, XCB_ATOM_ATOM, 0, 32), nullptr));
        if (protocols) {
            const auto* accepted = static_cast<const xcb_atom_t*>(xcb_get_property_value(protocols.get()));
            // The length is in bytes: 12 bytes are three atoms.
            const int count = xcb_get_property_value_length(protocols.get()) / int(sizeof(xcb_atom_t));
            for (int p = 0; p < count; ++p)
                shown.closable = shown.closable || accepted[p] == deleteAtom;
        }
        windows.push_back(shown);
    }
    return windows;
}

std::vector<quint32> DisplayClient::closableWindowsOf(qint64 pid)
{
    std::vector<quint32> closable;
    for (const Window& window : windowsOf(pid)) {
        if (window.closable)
            closable.push_back(window.id);
    }
    return closable;
}

// True means that the message was sent. The program may still take its time, ask the user or stay
// open, so a caller has to watch for the window to go.
bool DisplayClient::requestClose(quint32 window)
{
    if (!connected())
        return false;
    xcb_client_message_event_t event;
    // The whole event goes to the server, so fields left unset must be zero and not whatever was
    // on the stack.
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    // The data is read as 32-bit words: the protocol's atom first, then the time.
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the message goes to the client that made the window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    return xcb_flush(m_connection) > 0;
}

QImage DisplayClient::grab(quint32 window, int lowestRows)
{
    if (!connected())
        return QImage();
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // Everything below counts four bytes to a pixel, which other depths need not have.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return QImage();
    const int width = geometry->width;
    const int height = lowestRows > 0 ? lowestRows : int(geometry->height);
    // A window lower than the rows asked for gives a null image, not a shorter one. For a window
    // 600 high and 100 rows, the grab starts at y = 500.
    if (height > geometry->height)
        return QImage();
    // 800 pixels make 3200 bytes a line.
    const int bytesPerLine = width * 4;
    // Through shared memory the pixels go from the server's screen to the image with one copy
    // and no socket between.
    if (uchar* shared = sharedSegment(size_t(bytesPerLine) * size_t(height))) {
        const ReplyPointer<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            m_connection,
            xcb_shm_get_image(m_connection, window, 0, qint16(geometry->height - height), quint16(width),
                              quint16(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment, 0),
            nullptr));
        // A refused grab ends here, with no second try over the socket. The copy() below is needed
        // because the next grab reuses the segment.
        if (!reply || reply->size < quint32(bytesPerLine * height))
            return QImage();
        // A 24- or 32-bit visual comes in 32-bit pixels, blue first: the layout of QImage::Format_RGB32.
        return QImage(shared, width, height, bytesPerLine, QImage::Format_RGB32).copy();
    }
    // A plain pointer, as the image returned at the end takes the reply over; until then each way
    // out has to free it.
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, qint16(geometry->height - height),
                      quint16(width), quint16(height), ~0u),
        nullptr);
    if (!image)
        return QImage();
    // The image reads the reply's own pixels and frees the reply with its last copy: a window two
    // screens wide is megabytes, and the tests grab it many times a second.
    if (xcb_get_image_data_length(image) < bytesPerLine * height) {
        std::free(image);
        return QImage();
    }
    return QImage(xcb_get_image_data(image), width, height, bytesPerLine, QImage::Format_RGB32,
                  [](void* reply) { std::free(reply); }, image);
}

// The window lives as long as this client's connection, since the server destroys a client's
// windows when it disconnects.
quint32 DisplayClient::showWindow(const QRect& geometry)
{
    if (!connected())
        return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const xcb_window_t window = xcb_generate_id(m_connection);
    // With a background pixel the server paints the window itself, so no expose events need
    // handling.
    const quint32 values[] = {screen->black_pixel};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, qint16(geometry.x()),
                      qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(m_connection, window);
    // A round trip: the window is shown once this returns.
    const ReplyPointer<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return sync ? window : 0;
}

std::vector<quint32> DisplayClient::stackingOrder()
{
    std::vector<quint32> order;
    if (!connected())
        return order;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, screen->root), nullptr));
    if (!tree)
        return order;
    // The server lists children from the bottom of the stack to the top, and the loop keeps that
    // order.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            order.push_back(children[i]);
    }
    return order;
}
