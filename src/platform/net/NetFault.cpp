#include "NetFault.h"

NetFault netFaultOf(QNetworkReply::NetworkError error, bool abortedByCaller)
{
    switch (error) {
    case QNetworkReply::NoError:
        return NetFault::None;
    case QNetworkReply::HostNotFoundError:
        return NetFault::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return NetFault::ConnectionRefused;
    case QNetworkReply::SslHandshakeFailedError:
        return NetFault::Certificate;
    case QNetworkReply::TimeoutError:
        return NetFault::TimedOut;
    case QNetworkReply::OperationCanceledError:
        return abortedByCaller ? NetFault::Other : NetFault::TimedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return NetFault::ClosedWithoutReply;
    default:
        break;
    }
    if ((error >= QNetworkReply::ContentAccessDenied &&
         error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError))
        return NetFault::HttpStatus;
    return NetFault::Other;
}

bool netFaultIsSetup(NetFault fault)
{
    return fault == NetFault::InsecureAddress || fault == NetFault::HostNotFound ||
           fault == NetFault::Certificate;
}
