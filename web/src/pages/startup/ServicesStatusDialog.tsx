import { LoadingOutlined } from '@ant-design/icons';
import { Modal, Typography } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { allServicesRunning, queryClubServices, startClubServices, type ServiceStatus } from './clubServices';
import { ServiceList } from './ServiceList';
import { StartServicesButton } from './StartServicesButton';

interface ServicesStatusDialogProps {
  /** Counts the requests to show the dialog: each one reads the states afresh. */
  request: number;
  open: boolean;
  onClose: () => void;
}

/** The club services' states and the start-up page's start action, over whatever page is open. */
export function ServicesStatusDialog({ request, open, onClose }: ServicesStatusDialogProps) {
  const [services, setServices] = useState<ServiceStatus[]>([]);
  const [checking, setChecking] = useState(true);
  const [starting, setStarting] = useState(false);
  // Only the latest reading is shown: an earlier one may answer after it.
  const latestReading = useRef(0);

  const readStates = useCallback(async () => {
    const reading = ++latestReading.current;
    setChecking(true);
    try {
      const states = await queryClubServices();
      if (reading === latestReading.current) setServices(states);
    } catch {
      // As on the start-up page: the list shown stays as it was.
    }
    if (reading === latestReading.current) setChecking(false);
  }, []);

  useEffect(() => {
    // Started from a microtask, so that the render is not followed by a synchronous second one.
    void Promise.resolve().then(readStates);
  }, [request, readStates]);

  const startServices = async () => {
    setStarting(true);
    await startClubServices();
    setStarting(false);
    await readStates();
  };

  const busy = checking || starting;
  return (
    <Modal open={open} title="Статус сервисов" footer={null} width={480} centered onCancel={onClose}>
      <div style={{ display: 'flex', flexDirection: 'column', gap: 16, marginTop: 16 }}>
        <ServiceList services={services} />
        {busy && (
          <div style={{ display: 'flex', justifyContent: 'center', alignItems: 'center', gap: 8 }}>
            <LoadingOutlined style={{ fontSize: 16, color: '#00f5ff' }} />
            <Typography.Text style={{ color: '#a0a0b8' }}>Проверка сервисов...</Typography.Text>
          </div>
        )}
        {!busy && !allServicesRunning(services) && (
          <div style={{ display: 'flex' }}>
            <StartServicesButton onClick={() => void startServices()} />
          </div>
        )}
      </div>
    </Modal>
  );
}
