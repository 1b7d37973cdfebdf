#pragma once
// Why a request got no usable answer, by kind: the caller tells the user in its own words.

#include <QNetworkReply>

enum class NetFault
{
    None,
    InsecureAddress,    // not an https:// address: nothing was sent
    HostNotFound,       // the host name does not resolve
    ConnectionRefused,  // nothing listens at the address
    Certificate,        // the peer's certificate is not trusted (or the TLS handshake failed)
    TimedOut,           // nothing moved within the time-out
    ClosedWithoutReply, // the peer closed the connection before it answered
    HttpStatus,         // the server answered with an error status
    Other,              // any other network fault
};

// The kind of a reply's error. An OperationCanceledError that the caller did not ask for is
// Qt's transfer time-out.
NetFault netFaultOf(QNetworkReply::NetworkError error, bool abortedByCaller);

// Whether the kind means that no request to the address can succeed as things are set up:
// the address, the certificate or the name must be mended first.
bool netFaultIsSetup(NetFault fault);
