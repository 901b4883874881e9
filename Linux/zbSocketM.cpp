// The socket layer over POSIX sockets: creating, configuring, connecting,
// reading, writing and closing sockets, and the console texts of failures.
// Error codes are reported with the numbers and texts the runner has always
// used for them, whatever the system's own numbering.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/zbSocket.h"
#include "Platform/MemoryManager.h"

// One value shared by all sockets: 0 after success, a getaddrinfo status after a failed lookup, or
// -1 after a failed connect.
int32_t zbSocket_LastError = 0;

namespace {

bool winsock_started = false;

// Translates errno values to the Winsock numbers that the message table below is keyed by. Values
// without an entry become 0, for which zbSocket_PrintLastError prints nothing.
int ErrnoToCode(int error) {
    switch (error) {
        case EINTR: return 10004;
        case EBADF: return 10009;
        case EACCES: return 10013;
        case EFAULT: return 10014;
        case EINVAL: return 10022;
        case EMFILE: return 10024;
        case EWOULDBLOCK: return 10035;
        case EINPROGRESS: return 10036;
        case EALREADY: return 10037;
        case ENOTSOCK: return 10038;
        case EDESTADDRREQ: return 10039;
        case EMSGSIZE: return 10040;
        case EPROTOTYPE: return 10041;
        case ENOPROTOOPT: return 10042;
        case EPROTONOSUPPORT: return 10043;
        case EOPNOTSUPP: return 10045;
        case ETIMEDOUT: return 10060;
        case ECONNREFUSED: return 10061;
        default: return 0;
    }
}

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000. Negative values
// become 0, which the system takes as no time limit rather than no waiting.
int SetTimeout(int handle, int option, int32_t ms) {
    timeval value{};
    if (ms < 0) ms = 0;
    value.tv_sec = ms / 1000;
    value.tv_usec = (ms % 1000) * 1000;
    return setsockopt(handle, SOL_SOCKET, option, &value, sizeof value);
}

// Takes the handle by address so it can be set to -1, the mark for no socket throughout these
// functions. A second call then does nothing and cannot close a descriptor number that has since
// been reused.
void CloseHandle(int* handle) {
    if (*handle < 0) return;
    shutdown(*handle, SHUT_RDWR);
    close(*handle);
    *handle = -1;
}

void DottedText(const in_addr& address, char out[16]) {
    // The address is kept in network byte order, so its bytes in memory are already in the order
    // they are written.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&address.s_addr);
    std::snprintf(out, 16, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}

// The IPv4 address of a host: "localhost" is 127.0.0.1, a dotted address is
// taken as it is, anything else is looked up.
bool ResolveAddress(const char* host, sockaddr_in* out) {
    std::memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    zbSocket_LastError = 0;
    if (!host) host = "";
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    // A dotted address returns here without a name lookup, which could block the caller for some
    // time.
    if (inet_pton(AF_INET, host, &out->sin_addr) == 1) return true;
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    int status = getaddrinfo(host, nullptr, &hints, &found);
    zbSocket_LastError = status;
    if (status != 0 || !found) {
        if (found) freeaddrinfo(found);
        // Callers return this value as their own result, so it must not be 0 when nothing was
        // found.
        if (zbSocket_LastError == 0) zbSocket_LastError = -1;
        return false;
    }
    // The first address found is used; the others are not tried if connecting to it fails.
    out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

}  // namespace

int zbSocket_StartWinsock() {
    // Nothing to start here; sends never raise a signal (MSG_NOSIGNAL).
    winsock_started = true;
    return 0;
}

zbSocket* zbSocket_Construct(int32_t type) {
    zbSocket_LastError = 0;
    auto* socket = new zbSocket;
    socket->type = type;
    return socket;
}

// Wraps a descriptor from zbSocket_Accept. The new object owns it from here on, and
// zbSocket_Delete closes it.
zbSocket* zbSocket_ConstructAccepted(int handle, int32_t type) {
    zbSocket* socket = zbSocket_Construct(type);
    socket->handle = handle;
    return socket;
}

void zbSocket_Delete(zbSocket* socket) {
    if (!socket) return;
    zbSocket_CloseAll(socket);
    // The buffer came from MEMORY_ALLOC and so goes back through Memory_Free, while answerBuffer
    // is an object that needs delete.
    if (socket->buffer) Memory_Free(socket->buffer);
    delete socket->answerBuffer;
    delete socket;
}

// Replaces the socket's buffer with a zeroed one. The old contents are not carried over, and
// pointers to the old buffer are invalid afterwards.
uint8_t* zbSocket_AllocBuffer(zbSocket* socket, int32_t size) {
    if (socket->buffer) Memory_Free(socket->buffer);
    socket->buffer = static_cast<uint8_t*>(MEMORY_ALLOC(size));
    std::memset(socket->buffer, 0, static_cast<size_t>(size));
    socket->bufferSize = size;
    return socket->buffer;
}

int zbSocket_CreateOfType(zbSocket* socket) {
    // Type 1 is UDP and anything else becomes TCP here; zbSocket_Create rejects other types first.
    // SOCK_CLOEXEC keeps the socket from being inherited by programs this process starts.
    socket->handle = socket->type == 1 ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)
                                       : ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return socket->handle;
}

int zbSocket_Create(zbSocket* socket) {
    if (socket->type != 0 && socket->type != 1) return -1;
    if (zbSocket_CreateOfType(socket) < 0) {
        Console_Debug->Output("Error: Can't create socket\n");
        return -1;
    }
    if (socket->type == 0) {
        int one = 1;
        // Small messages go out at once instead of being gathered into larger packets. On a
        // failure the open handle stays in the object, to be closed by zbSocket_Close or
        // zbSocket_Delete.
        if (setsockopt(socket->handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) return -1;
        // All zero means lingering is off: close returns at once and the system still tries to
        // deliver the data already queued.
        linger off{};
        if (setsockopt(socket->handle, SOL_SOCKET, SO_LINGER, &off, sizeof off) != 0) return -1;
        // A server started again soon after its port was closed binds at once.
        setsockopt(socket->handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    int mode = fcntl(socket->handle, F_GETFL, 0);
    // O_NONBLOCK is added to the flags already set. A failure is logged but does not fail the
    // creation.
    if (mode < 0 || fcntl(socket->handle, F_SETFL, mode | O_NONBLOCK) != 0) {
        Console_Debug->Output("Error: Can't put sopcket into ASYNC mode\n");
    }
    return zbSocket_SetTimeouts(socket, socket->readTimeout, socket->writeTimeout);
}

int zbSocket_SetTimeouts(zbSocket* socket, int32_t read, int32_t write) {
    // The limits are stored even without an open socket, and zbSocket_Create and
    // zbSocket_ConnectTCP apply them later. The -1 then only says that nothing was applied yet.
    socket->readTimeout = read;
    socket->writeTimeout = write;
    if (socket->handle < 0) return -1;
    int result = SetTimeout(socket->handle, SO_RCVTIMEO, read);
    if (result != 0) return result;
    return SetTimeout(socket->handle, SO_SNDTIMEO, write);
}

int zbSocket_BindPort(zbSocket* socket, int32_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Listens on all of the machine's IPv4 addresses. Port 0 would let the system pick a free one.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    int result = bind(socket->handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result != 0) Console_Debug->Output("Error: Can't bind port\n");
    return result;
}

int zbSocket_BindLoopback(zbSocket* socket, int32_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    int result = bind(socket->handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result != 0) Console_Debug->Output("Error: Can't bind port\n");
    return result;
}

int zbSocket_Listen(zbSocket* socket, int backlog) {
    int result = listen(socket->handle, backlog);
    if (result != 0) Console_Debug->Output("Error: Can't listen to socket\n");
    return result;
}

// Answers a raw descriptor for zbSocket_ConstructAccepted, while the peer's address is recorded in
// the listening socket and overwritten by the next accept. On a listening socket from
// zbSocket_Create it does not wait: with nobody connecting it prints the error and answers -1.
int zbSocket_Accept(zbSocket* socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // On Linux the accepted socket does not take over O_NONBLOCK from the listening one, so it
    // starts out blocking.
    int handle = accept4(socket->handle, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    if (handle < 0) {
        zbSocket_PrintLastError();
        return -1;
    }
    std::memcpy(socket->peerAddress, &address, sizeof address);
    socket->addressLength = static_cast<int32_t>(length);
    return handle;
}

// Fills in the peer's address from the connection itself, for a socket whose handle came from an
// accept. If the system cannot name the peer, the earlier values stay.
void zbSocket_TakePeerText(zbSocket* socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getpeername(socket->handle, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        DottedText(address.sin_addr, socket->addressText);
        std::memcpy(socket->peerAddress, &address, sizeof address);
        socket->addressLength = static_cast<int32_t>(length);
    }
}

int zbSocket_Recv(zbSocket* socket, void* buffer, int32_t length, int extra_flags) {
    // A length of 0 is refused so that a result of 0 from a TCP socket keeps its one meaning, that
    // the peer has closed its side.
    if (socket->handle < 0 || length <= 0) return -1;
    // MSG_DONTWAIT makes the call return at once even on a blocking socket. With nothing to read
    // the result is -1 and errno is EWOULDBLOCK, which callers must tell apart from a broken
    // connection.
    return static_cast<int>(recv(socket->handle, buffer, static_cast<size_t>(length),
                                 socket->flags | extra_flags | MSG_DONTWAIT));
}

int zbSocket_RecvFrom(zbSocket* socket, void* buffer, int32_t length, int extra_flags, char* address_text) {
    if (socket->handle < 0 || length <= 0) return -1;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ssize_t got = recvfrom(socket->handle, buffer, static_cast<size_t>(length),
                           socket->flags | extra_flags | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address), &size);
    // An empty datagram gives 0 and still has a sender, hence the test for >= 0. address_text may
    // be null; otherwise it needs 16 bytes.
    if (got >= 0 && address_text) DottedText(address.sin_addr, address_text);
    return static_cast<int>(got);
}

int32_t zbSocket_Pending(zbSocket* socket) {
    int waiting = 0;
    if (socket->handle < 0 || ioctl(socket->handle, FIONREAD, &waiting) != 0) {
        zbSocket_PrintLastError();
        // A failed query answers 1, as if a byte were waiting, so a caller that goes on to receive
        // meets the error there.
        return 1;
    }
    return waiting;
}

int zbSocket_Send(zbSocket* socket, const void* data, int32_t length) {
    if (socket->handle < 0 || length < 0) return -1;
    // The system may take fewer bytes than asked, so the caller has to compare the result with
    // length and send the rest itself.
    return static_cast<int>(send(socket->handle, data, static_cast<size_t>(length), socket->flags | MSG_NOSIGNAL));
}

int zbSocket_Close(zbSocket* socket) {
    if (socket->handle < 0) return -1;
    shutdown(socket->handle, SHUT_RDWR);
    int result = close(socket->handle);
    // Cleared even when close reports an error, because Linux has released the descriptor by then
    // and its number may be reused.
    socket->handle = -1;
    return result;
}

void zbSocket_CloseAll(zbSocket* socket) {
    CloseHandle(&socket->handle);
    CloseHandle(&socket->broadcastHandle);
}

// Writes the dotted text of a host name into out, and leaves out untouched when the lookup fails.
bool zbSocket_ResolveText(const char* host, char out[16]) {
    sockaddr_in address{};
    if (!ResolveAddress(host, &address)) return false;
    DottedText(address.sin_addr, out);
    return true;
}

int zbSocket_ConnectTCP(zbSocket* socket, const char* host, int32_t port) {
    sockaddr_in address{};
    // Resolving comes before closing, so an unknown host leaves an existing connection open.
    if (!ResolveAddress(host, &address)) return zbSocket_LastError;
    address.sin_port = htons(static_cast<uint16_t>(port));
    DottedText(address.sin_addr, socket->addressText);
    // Both handles are closed, so the broadcast socket goes as well and is made again at the next
    // broadcast.
    zbSocket_CloseAll(socket);
    // The socket starts non-blocking so that connect returns at once and poll can limit the wait.
    socket->handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (socket->handle < 0) {
        zbSocket_PrintLastError();
        zbSocket_LastError = -1;
        return -1;
    }
    int one = 1;
    setsockopt(socket->handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The connect waits at most its limit; afterwards the socket blocks for
    // at most its time-outs on each send and receive.
    int result = connect(socket->handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd entry{socket->handle, POLLOUT, 0};
        int ready = poll(&entry, 1, NETWORK_CONNECT_WAIT_MS);
        // Presumes a time-out: when poll finds nothing within the limit this value stands. When
        // the socket is ready, SO_ERROR replaces it with the real outcome, 0 for a connection
        // made.
        int error = ETIMEDOUT;
        socklen_t size = sizeof error;
        if (ready == 1) getsockopt(socket->handle, SOL_SOCKET, SO_ERROR, &error, &size);
        // zbSocket_PrintLastError reads errno, so the outcome is put there for it.
        errno = error;
        result = error == 0 ? 0 : -1;
    }
    if (result != 0) {
        // Printed before the handle is closed, since shutdown and close may change errno.
        zbSocket_PrintLastError();
        zbSocket_LastError = -1;
        CloseHandle(&socket->handle);
        return -1;
    }
    int mode = fcntl(socket->handle, F_GETFL, 0);
    // Back to blocking, so that sends wait for room up to the write limit set next; zbSocket_Recv
    // still does not wait.
    fcntl(socket->handle, F_SETFL, mode & ~O_NONBLOCK);
    zbSocket_SetTimeouts(socket, socket->readTimeout, socket->writeTimeout);
    zbSocket_LastError = 0;
    return 0;
}

// Sends one datagram, looking the host up on each call. The result is 0 when all of it was taken,
// -2 for no socket or a failed send, -3 for a short one, and the lookup's own status when the host
// is not found.
int zbSocket_SendTo(zbSocket* socket, const char* host, int32_t port, const void* data, int32_t length) {
    sockaddr_in address{};
    if (!ResolveAddress(host, &address)) return zbSocket_LastError;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (socket->handle < 0) return -2;
    ssize_t sent = sendto(socket->handle, data, static_cast<size_t>(length), socket->flags | MSG_NOSIGNAL,
                          reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (sent < 0) return -2;
    return sent < length ? -3 : 0;
}

int zbSocket_Broadcast(zbSocket* socket, int32_t port, const void* data, int32_t length) {
    // Broadcasts have their own UDP socket, made at the first use and kept until
    // zbSocket_CloseAll, so they work beside a TCP connection on the same object.
    if (socket->broadcastHandle < 0) {
        socket->broadcastHandle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
        if (socket->broadcastHandle < 0) return -1;
        int one = 1;
        // Without this option the system refuses to send to a broadcast address.
        if (setsockopt(socket->broadcastHandle, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
            // Closing resets the handle to -1, so the next call tries again from the start instead
            // of using a socket without the option.
            CloseHandle(&socket->broadcastHandle);
            return -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ssize_t sent = sendto(socket->broadcastHandle, data, static_cast<size_t>(length), socket->flags | MSG_NOSIGNAL,
                          reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (sent < 0) return -2;
    return sent < length ? -3 : 0;
}

void zbSocket_PrintLastError() {
    static const struct {
        int code;
        const char* text;
    } texts[] = {
        {10004, "Error (WSAEINTR): interrupted system call\r\n"},
        {10009, "Error (WSAEBADF): bad file number\r\n"},
        {10013, "Error (WSAEACCES): permission denied\r\n"},
        {10014, "Error (WSAEFAULT): bad address\r\n"},
        {10022, "Error (WSAEINVAL): invalid argument\r\n"},
        {10024, "Error (WSAEMFILE): too many open files\r\n"},
        {10035, "Error (WSAEWOULDBLOCK): operation would block\r\n"},
        {10036, "Error (WSAEINPROGRESS): operation now in progress\r\n"},
        {10037, "Error (WSAEALREADY): operation already in progress\r\n"},
        {10038, "Error (WSAENOTSOCK): socket operation on non-socket\r\n"},
        {10039, "Error (WSAEDESTADDRREQ): destination address required\r\n"},
        {10040, "Error (WSAEMSGSIZE): message too long\r\n"},
        {10041, "Error (WSAEPROTOTYPE): protocol wrong type for socket\r\n"},
        {10042, "Error (WSAENOPROTOOPT): bad protocol option\r\n"},
        {10043, "Error (WSAEPROTONOSUPPORT): protocol not suppported\r\n"},
        {10045, "Error (WSAEOPNOTSUPP): operation not supported on socket\r\n"},
        {10060, "Error (WSAETIMEDOUT): Connection timed out.\r\n"},
        {10061, "Error (WSAECONNREFUSED): Connection refused.\r\n"},
        {10108, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\r\n"},
    };
    // errno must still be that of the failed call, so this has to run before any other system call
    // that could change it.
    int code = ErrnoToCode(errno);
    for (const auto& entry : texts) {
        if (entry.code == code) Console_Debug->Output("%s", entry.text);
    }
}

int zbSocket_Idle(zbSocket*) { return 0; }

// Waits until one of the handles can be read or the time is up. It marks ready[i] with 1 or 0 for
// each handle and answers how many were marked by the system; ready must hold count bytes.
int zbSocket_WaitReadable(const int* handles, int count, int32_t timeout_us, uint8_t* ready) {
    std::vector<pollfd> entries(static_cast<size_t>(count));
    // poll skips negative handles, so a closed socket's -1 may stay in the list and is reported as
    // not ready.
    for (int i = 0; i < count; i++) entries[static_cast<size_t>(i)] = pollfd{handles[i], POLLIN, 0};
    // The seconds are fixed at 0, so timeout_us must lie between 0 and 999999: 999999 gives
    // 999999000 ns, while a full second would be rejected as out of range.
    timespec limit{0, static_cast<long>(timeout_us) * 1000};
    int marked = ppoll(entries.data(), entries.size(), &limit, nullptr);
    for (int i = 0; i < count; i++) {
        // A hang-up or an error counts as readable, so that the caller tries to receive and learns
        // that the connection has ended.
        ready[i] = marked > 0 && (entries[static_cast<size_t>(i)].revents & (POLLIN | POLLHUP | POLLERR)) ? 1 : 0;
    }
    // A failure, including an interruption by a signal, looks the same as a time-out with nothing
    // ready.
    return marked < 0 ? 0 : marked;
}

int64_t zbSocket_Clock() {
    using namespace std::chrono;
    // Milliseconds of a clock that never goes back. Its starting point is arbitrary, so use it for
    // intervals and not as a time of day.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
